/*
 * Drives the main window and its dialogs with simulated keys and clicks, and compares what they
 * show with the string table in Spanish ("C") and Basque ("E"). The fixture gives each of its
 * tests a new main window, while the language is shared state in cGeneral, so it is set before the
 * widgets under test are built, opened or captioned again. A modal dialog holds up the call that
 * opens it, so its checks are registered first and run from inside the dialog's event loop. Values
 * read there are copied into locals and compared once the dialog has closed.
 */
#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"

#include "kit/Mnemonicos.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "shell/Escritorio.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"
#include "shell/frmPreferencias_347.h"

#include "platform/drellwick/gui/cSaveAsRestore.h"
#include "platform/system/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace ulmora;

namespace {

class Escritorio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window's stored place goes to a test folder.
        QStandardPaths::setTestModeEnabled(true);
        // The language and the start flag live in singletons that outlast a test, so they are set
        // before the window's constructor runs.
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        cActOnline::instancia().ActOnline = 0; // not a first start: no language window
        ventana = std::make_unique<MDI347>();
    }
    void TearDown() override
    {
        // Null when no help window exists. Deleting it ahead of the main window also holds if that
        // window is its parent, since Qt takes a deleted child off its parent's list.
        if (sys::HelpWindow* ayuda = sys::HelpWindow::current())
            delete ayuda;
        ventana.reset();
        // GoogleTest runs TearDown after a failed ASSERT too, so a test that stopped while in "E"
        // does not pass Basque on to the next one.
        cGeneral::instancia().setIDI(QStringLiteral("C"));
    }

    // Waits until the window is really active, because activation is asynchronous and the key
    // presses that follow depend on it. A failed ASSERT here leaves only this function; the
    // calling test is marked failed but goes on.
    void mostrar()
    {
        ventana->show();
        ventana->activateWindow();
        ASSERT_TRUE(EsperarActiva(ventana.get()));
    }

    ShellmainLayout l;
    // Built in SetUp, not by an initialiser, so that the language is set first.
    // MainWindowFitsASmallScreen replaces it midway.
    std::unique_ptr<MDI347> ventana;
};

TEST(Mnemonicos, OwnAmpersandKeptOtherwiseFirstFreeLetter)
{
    // Letters that come with their own ampersand are reserved before the others are given out,
    // wherever they stand in the list. "Declarante" takes D; "Datos" finds D taken and A reserved
    // by the later "&Ayuda", so it gets T; "Asistencia" finds A taken and gets S.
    EXPECT_EQ(MDI347::conMnemonicos({QStringLiteral("Declarante"), QStringLiteral("Datos"), QStringLiteral("&Ayuda"),
                                     QStringLiteral("Asistencia")}),
              (QStringList{QStringLiteral("&Declarante"), QStringLiteral("Da&tos"), QStringLiteral("&Ayuda"),
                           QStringLiteral("A&sistencia")}));
}

// Alt and the letter of each top menu open that menu, in both languages.
TEST_F(Escritorio, EveryTopMenuOpensWithAltAndItsLetter)
{
    for (const char* idi : {"C", "E"}) {
        SCOPED_TRACE(idi);
        cGeneral::instancia().setIDI(QString::fromLatin1(idi));
        // The window already exists, so its captions are put in again after the change of
        // language.
        ventana->AnadirCaptions();
        mostrar();
        // Starts empty for each language: a letter may serve once in Spanish and once in Basque,
        // but not twice in the same menu bar.
        QString letras;
        for (QAction* arriba : ventana->menuBar()->actions()) {
            SCOPED_TRACE(arriba->objectName().toStdString());
            const QKeySequence tecla = QKeySequence::mnemonic(arriba->text());
            ASSERT_FALSE(tecla.isEmpty()) << arriba->text().toStdString();
            // Without an ampersand indexOf gives -1, and -1 + 1 = 0 would pass the first letter
            // off as the mnemonic; the assertion above rules that out. Lower case makes the search
            // for duplicates ignore case.
            const QChar letra = arriba->text().at(arriba->text().indexOf(u'&') + 1).toLower();
            EXPECT_FALSE(letras.contains(letra));
            letras += letra;
            if (!arriba->menu())
                continue; // the presenter item runs its command instead
            // Qt's key codes for letters equal their upper-case Unicode values, so 'd' becomes
            // 'D', 0x44, which is Qt::Key_D.
            QTest::keyClick(ventana.get(), Qt::Key(letra.toUpper().unicode()), Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), arriba->menu());
            // Left open, this popup would still be the active one when the next menu is checked.
            if (QWidget* abierto = QApplication::activePopupWidget())
                abierto->close();
        }
    }
}

TEST_F(Escritorio, CtrlQLeaves)
{
    mostrar();
    // The key goes to the central area, not to the window, so the shortcut must also work from
    // there.
    QTest::keyClick(static_cast<QWidget*>(ventana->area()), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(Escritorio, F10ReachesTheMenuBarAndF1IsHelp)
{
    mostrar();
    QTest::keyClick(ventana.get(), Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), ventana->menuBar()->actions().first()->menu());
    // Guarded because there is no popup if F10 failed; the test then reports that instead of
    // sending a key to null.
    if (QWidget* abierto = QApplication::activePopupWidget())
        QTest::keyClick(abierto, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // F1 is read from the menu item and not pressed, so no help window opens here.
    EXPECT_EQ(ventana->elemento(QStringLiteral("mnuConInd"))->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(Escritorio, ToolbarButtonsCarryTheirMenuItemsNames)
{
    // Pairs the object name of each toolbar action with the string table row of its menu item.
    const struct
    {
        const char* key;
        int cadena;
    } botones[] = {{"Nuevo", 240}, {"Abrir", 104}, {"Eliminar", 167}, {"Ayuda", 116}, {"Salir", 261}};
    QToolBar* barra = ventana->tlbMDI();
    for (const auto& b : botones) {
        SCOPED_TRACE(b.key);
        QAction* boton = barra->findChild<QAction*>(QLatin1String(b.key));
        ASSERT_NE(boton, nullptr);
        // The rows are menu texts, so the ampersand and any outer spaces come off: "&Ayuda" gives
        // "Ayuda". The change is made on a temporary QString, which leaves the table's text alone.
        const QString nombre = QString(TablaCadenas::instancia().texto(b.cadena)).remove(u'&').trimmed();
        EXPECT_EQ(boton->toolTip(), nombre);
        // The accessible name belongs to the button the toolbar made for the action, not to the
        // action itself.
        EXPECT_EQ(barra->widgetForAction(boton)->accessibleName(), nombre);
    }
}

TEST_F(Escritorio, MainWindowFitsASmallScreen)
{
    mostrar();
    const QRect zona = ventana->screen()->availableGeometry();
    // The frame counts the title bar and borders, so a window whose contents alone fit the screen
    // still fails.
    EXPECT_LE(ventana->frameGeometry().height(), zona.height());
    EXPECT_LE(ventana->frameGeometry().width(), zona.width());
    EXPECT_TRUE(zona.contains(ventana->frameGeometry().topLeft()));
    // A stored size larger than the screen comes back within it.
    ventana->resize(zona.width() * 3, zona.height() * 3);
    ventana->close();
    // The new window is built before the assignment destroys the old one, so a size its
    // constructor is to find must have been stored by close(), not by the destructor.
    ventana = std::make_unique<MDI347>();
    mostrar();
    EXPECT_LE(ventana->frameGeometry().height(), zona.height());
    EXPECT_LE(ventana->frameGeometry().width(), zona.width());
}

TEST_F(Escritorio, DialogsOpenCentredOnTheMainWindowAndEscClosesThem)
{
    QApplication& app = *qApp;
    // Tests in one process share qApp, so this call may run several times on the same application.
    General::InstalarConvencionesEscritorio(app);
    mostrar();
    // Moves the window's centre away from the screen's centre where there is room, so that a
    // dialog centred on the screen is not mistaken for one centred on the window.
    ventana->move(ventana->screen()->availableGeometry().topLeft());
    // The verification window too, which once placed itself at the
    // screen's top left, over the main window's title bar.
    const struct
    {
        const char* nombre;
        std::function<void()> abrir;
    } casos[] = {
        {"preferences", [] {
             frmPreferencias_347 preferencias; // no parent: placed by the program
             General::MostrarModal(preferencias);
         }},
        {"verification amount", [] { General::MostrarPantalla(NombrePantalla::frmImpContraste); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QPoint centroDialogo;
        bool cerrado = false;
        Modales modales;
        // Registered before the dialog opens. The position is taken while the dialog is up, since
        // the dialog may be gone when the call returns.
        modales.AlMostrarse([&](QDialog& modal) {
            centroDialogo = modal.frameGeometry().center();
            QTest::keyClick(&modal, Qt::Key_Escape);
            cerrado = !modal.isVisible();
        });
        // Returns once Esc has closed the dialog. If the callback does not run, cerrado stays
        // false and the next check fails.
        c.abrir();
        EXPECT_TRUE(cerrado);
        // The distance is |dx| + |dy|, which leaves a few pixels for rounding: 2 and 1 make 3 and
        // pass, 3 and 2 make 5 and fail.
        EXPECT_LE((centroDialogo - ventana->frameGeometry().center()).manhattanLength(), 4)
            << centroDialogo.x() << "," << centroDialogo.y() << " vs " << ventana->frameGeometry().center().x()
            << "," << ventana->frameGeometry().center().y();
    }

    // The help window closes with Esc too.
    ventana->mnuConInd_Click();
    // Help is not modal: the click returns with the window open, so the test can send it keys
    // directly.
    sys::HelpWindow* ayuda = sys::HelpWindow::current();
    ASSERT_NE(ayuda, nullptr);
    ayuda->activateWindow();
    ASSERT_TRUE(EsperarActiva(ayuda));
    QTest::keyClick(ayuda, Qt::Key_Escape);
    // The pointer is used after Esc, so closing must hide the window and not delete it at once;
    // TearDown deletes it.
    EXPECT_FALSE(ayuda->isVisible());
}

TEST_F(Escritorio, StandardDialogsSpeakTheProgramsLanguage)
{
    QFileDialog guardar;
    guardar.setOption(QFileDialog::DontUseNativeDialog);
    guardar.setAcceptMode(QFileDialog::AcceptSave);
    // The language is still "C" here; Basque comes from the offset passed in, so row 193 is
    // expected as 10193.
    General::TextosDialogoFichero(guardar, 10000);
    EXPECT_EQ(guardar.labelText(QFileDialog::Accept), TablaCadenas::instancia().texto(10193).trimmed());
    EXPECT_EQ(guardar.labelText(QFileDialog::Reject), QStringLiteral("Utzi"));
    EXPECT_EQ(guardar.labelText(QFileDialog::FileName), TablaCadenas::instancia().texto(10186).trimmed());
    EXPECT_EQ(guardar.windowTitle(), TablaCadenas::instancia().texto(10315).trimmed());

    QMessageBox caja(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("m"),
                     QMessageBox::Ok | QMessageBox::Cancel);
    General::TextosCajaMensaje(caja, 10000);
    EXPECT_EQ(caja.button(QMessageBox::Ok)->text(), QStringLiteral("Ados"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text(), QStringLiteral("Utzi"));

    // Window titles the table has in Basque are shown in Basque.
    cGeneral::instancia().setIDI(QStringLiteral("E"));
    // Built after the change to "E", so its title is row 338 plus 10000.
    frmPreferencias_347 preferencias;
    EXPECT_EQ(preferencias.windowTitle(), TablaCadenas::instancia().texto(10338).trimmed());
}

// The file dialog's own parts speak the program's language: its tool
// buttons as shown and as heard, the side panel and its first place, the
// file list, its headings and a folder's kind, and its menu.
TEST_F(Escritorio, TheFileDialogsOwnPartsSpeakTheProgramsLanguage)
{
    General::InstalarConvencionesEscritorio(*qApp);
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("subcarpeta")));
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        cGeneral::instancia().setIDI(QLatin1String(idioma));
        // Captures nothing: OffsetIdioma is read at each call, after this pass has set its
        // language.
        const auto cadena = [](int id) { return TablaCadenas::instancia().texto(id + OffsetIdioma); };
        QFileDialog d;
        // Qt's own dialog has the named child widgets looked up below; a native one would not
        // offer them.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setViewMode(QFileDialog::Detail);
        d.setDirectory(carpeta.path());
        d.show();
        ASSERT_TRUE(EsperarExpuesta(&d));
        // What is seen and what is expected grow in step and are compared once at the end, so one
        // failure shows all the texts together. Whatever is added to one list needs its partner at
        // the same place in the other.
        QStringList visto;
        QStringList esperado;
        const struct
        {
            const char* nombre;
            int fila;
        } botones[] = {{"backButton", 710}, {"forwardButton", 711}, {"toParentButton", 712},
                       {"newFolderButton", 713}, {"listModeButton", 714}, {"detailModeButton", 715}};
        for (const auto& b : botones) {
            auto* boton = d.findChild<QToolButton*>(QLatin1String(b.nombre));
            ASSERT_NE(boton, nullptr) << b.nombre;
            // Two entries for each button, the tooltip and the name a screen reader gets, both
            // expected to be the same row.
            visto << boton->toolTip() << QAccessible::queryAccessibleInterface(boton)->text(QAccessible::Name);
            esperado << cadena(b.fila) << cadena(b.fila);
        }
        auto* lateral = d.findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(lateral, nullptr);
        visto << lateral->accessibleName() << lateral->model()->index(0, 0).data().toString();
        esperado << cadena(722) << cadena(739);
        // Its places' names whole.
        EXPECT_GE(lateral->viewport()->width(), lateral->sizeHintForColumn(0));
        auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lista, nullptr);
        visto << lista->accessibleName();
        esperado << cadena(724);
        // The file model's four columns take consecutive rows, 735 to 738.
        for (int c = 0; c < 4; ++c) {
            visto << lista->model()->headerData(c, Qt::Horizontal).toString();
            esperado << cadena(735 + c);
        }
        // The folder in the list, once the list has read it.
        ASSERT_TRUE(Esperar([lista] { return lista->model()->rowCount(lista->rootIndex()) == 1; }));
        // Column 2 is the kind, whose heading was row 737 above. The only entry is the folder made
        // at the start.
        visto << lista->model()->index(0, 2, lista->rootIndex()).data().toString();
        esperado << cadena(740);
        for (const auto& [accion, fila] : {std::pair{"qt_rename_action", 725}, std::pair{"qt_delete_action", 726},
                                           std::pair{"qt_show_hidden_action", 727}, std::pair{"qt_new_folder_action", 728}}) {
            auto* a = d.findChild<QAction*>(QLatin1String(accion));
            ASSERT_NE(a, nullptr) << accion;
            visto << a->text();
            esperado << cadena(fila);
        }
        EXPECT_EQ(visto.join(u'|').toStdString(), esperado.join(u'|').toStdString());
        d.reject();
    }
}

// The question the file dialog asks before deleting a file speaks the
// program's language, its title included, and opens on the answer that
// keeps the file; answered so, the file stays.
TEST_F(Escritorio, TheFileDialogsQuestionBeforeADeletionSpeaksTheProgramsLanguage)
{
    General::InstalarConvencionesEscritorio(*qApp);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("borrame.txt"));
    {
        // The block closes the empty file before a dialog lists it. It is made once for both
        // languages, so the second pass also needs the first to have kept it.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        cGeneral::instancia().setIDI(QLatin1String(idioma));
        const auto cadena = [](int id) { return TablaCadenas::instancia().texto(id + OffsetIdioma); };
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setDirectory(carpeta.path());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* lista = d.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->model()->rowCount(lista->rootIndex()) == 1; }));
        const QModelIndex elemento = lista->model()->index(0, 0, lista->rootIndex());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(elemento).center());
        // Delete acts on the selection, so the click must have taken effect before the key is
        // sent.
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->selectionModel()->selectedRows().size() == 1; }));

        // The question, as shown, answered with the key that keeps things.
        QString titulo;
        QString texto;
        QStringList botones;
        QString predeterminado;
        bool preguntado = false;
        // The question may hold up the key press that raises it, so a timer looks for it from
        // within its event loop. The timer is declared after the variables its lambda fills and is
        // therefore destroyed before them.
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible())
                return;
            // Stopped before the key is sent, so that a further tick cannot record and answer the
            // same box twice.
            vigia.stop();
            preguntado = true;
            titulo = caja->windowTitle();
            texto = caja->text();
            for (QAbstractButton* b : caja->buttons())
                botones << b->text();
            // The order of buttons depends on the platform's style, so both lists are sorted
            // before they are compared.
            botones.sort();
            if (caja->defaultButton())
                predeterminado = caja->defaultButton()->text();
            // Return presses the default button, so the file's survival below also depends on
            // which button that is.
            QTest::keyClick(caja, Qt::Key_Return);
        });
        vigia.start();
        QTest::keyClick(lista, Qt::Key_Delete);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preguntado && !QApplication::activeModalWidget(); }));

        EXPECT_EQ(titulo, cadena(800));
        // The row holds a %1 where the file's name goes.
        EXPECT_EQ(texto, cadena(731).replace(QStringLiteral("%1"), QStringLiteral("borrame.txt")));
        QStringList esperados{cadena(742), cadena(743)};
        esperados.sort();
        EXPECT_EQ(botones, esperados);
        EXPECT_EQ(predeterminado, cadena(743));
        EXPECT_TRUE(QFileInfo::exists(fichero));
        d.reject();
    }
}

// The first file dialog that opens from now on runs `accion` once it is up
// and has its Alt letters, then closes.
void AlAbrirseUnFichero(std::function<void(QFileDialog&)> accion)
{
    // Lives on the heap because it must outlast this function, and goes on looking until a file
    // dialog appears, so the caller has to open one afterwards.
    auto* vigia = new QTimer;
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, [vigia, accion] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible())
            return;
        vigia->stop();
        // Deferred, because this lambda belongs to a connection of the timer and is still running.
        vigia->deleteLater();
        // The letters are given once the events under way are done.
        QTimer::singleShot(0, dialogo, [dialogo, accion] {
            // The second turn lets events queued during the first run before the buttons are read.
            // With the dialog as context, neither call runs once it has been destroyed.
            QTimer::singleShot(0, dialogo, [dialogo, accion] {
                accion(*dialogo);
                // Ends the dialog without a file chosen, which lets the menu command that opened
                // it return.
                dialogo->reject();
            });
        });
    });
    vigia->start();
}

// Backup and restore keep their own titles in both languages; the labels
// Qt lets a program set and the filter come from the string table; their
// Cancelar takes the letter Cancelar has everywhere else.
TEST_F(Escritorio, BackupAndRestoreDialogsSpeakTheProgramsLanguageUnderTheirOwnTitles)
{
    General::InstalarConvencionesEscritorio(*qApp);
    // The real file dialogs, which the watch below answers.
    drellwick::cSaveAsRestore::instalarDialogos(drellwick::cSaveAsRestore::dialogosDeEscritorio());
    mostrar();
    const struct
    {
        const char* nombre;
        const char* idioma;
        bool copia;
        int titulo;
        // 'a' is the second letter of "Cancelar", 'u' the first of "Utzi".
        char letraCancelar;
    } casos[] = {
        {"Spanish backup", "C", true, 347, 'a'},
        {"Spanish restore", "C", false, 348, 'a'},
        {"Basque backup", "E", true, 10347, 'u'},
        {"Basque restore", "E", false, 10348, 'u'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cGeneral::instancia().setIDI(QLatin1String(c.idioma));
        // Integer division keeps only the language's part: 10348 / 10000 * 10000 is 10000, and 347
        // gives 0. Taking it off the title again leaves 347 or 348 as the base row.
        const int offset = c.titulo / 10000 * 10000;
        QStringList visto;
        QChar letra;
        // Set up before the click, which does not return until the dialog closes.
        AlAbrirseUnFichero([&visto, &letra](QFileDialog& d) {
            visto << d.windowTitle() << d.labelText(QFileDialog::LookIn) << d.labelText(QFileDialog::FileType)
                  << d.selectedNameFilter();
            // With no button box the letter stays null and the comparison below fails.
            if (auto* botones = d.findChild<QDialogButtonBox*>())
                letra = General::Mnemonico(botones->button(QDialogButtonBox::Cancel)->text());
        });
        if (c.copia)
            ventana->mnuBackup_Click();
        else
            ventana->mnuRestore_Click();
        const auto cadena = [offset](int id) { return TablaCadenas::instancia().texto(id + offset).trimmed(); };
        // The same order as collected: title, folder label, type label, filter. The table holds
        // only the filter's description; the pattern is added here.
        EXPECT_EQ(visto.join(u'|').toStdString(),
                  QStringList({cadena(c.titulo - offset), cadena(545), cadena(546), cadena(547) + QStringLiteral(" (*.mdb)")})
                      .join(u'|')
                      .toStdString());
        EXPECT_EQ(letra, QLatin1Char(c.letraCancelar));
    }
}

} // namespace
