#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"
#include "support/TeclasDelPrograma.h"

#include "kit/Idioma.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "kit/frmMsgBox_347.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"
#include "shell/cGeneralMenus.h"

#include "platform/automation/CreateObject.h"
#include "platform/system/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <memory>

using namespace ulmora;

namespace {

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        // Not a first start: no language window when the window shows.
        cActOnline::instancia().ActOnline = 0;
        ventana = std::make_unique<MDI347>();
    }
    void TearDown() override
    {
        if (sys::HelpWindow* ayuda = sys::HelpWindow::current())
            delete ayuda;
        ventana.reset();
    }

    QAction* item(const char* nombre) const
    {
        QAction* a = ventana->findChild<QAction*>(QLatin1String(nombre));
        EXPECT_NE(a, nullptr) << nombre;
        return a;
    }
    bool enabled(const char* nombre) const { return item(nombre)->isEnabled(); }
    QList<bool> buttons() const
    {
        QList<bool> estado;
        for (QAction* a : ventana->findChild<QToolBar*>(QStringLiteral("tlbMDI"))->actions())
            estado << a->isEnabled();
        return estado;
    }

    ShellmainLayout l;
    std::unique_ptr<MDI347> ventana;
};

TEST_F(MainWindow, EveryMenuItemIsReachableByNameWithItsCaption)
{
    struct Caso
    {
        const char* name;
        int cadena;
    };
    const Caso casos[] = {
        {"mnuDeclarante", 131}, {"mnuNueDec", 240}, {"mnuAbrDec", 104}, {"mnuEliDec", 167}, {"mnuSalir", 261},
        {"mnuPresentador", 256}, {"mnuUtilidades", 282}, {"mnuExpDec", 180}, {"mnuImpDec", 198},
        {"mnuImpDecArr", 204}, {"mnuImpSop", 205}, {"mnuGraImpOfi", 192}, {"mnuTelPar", 281}, {"mnuTelGes", 280},
        {"mnuBackup", 347}, {"mnuRestore", 348}, {"mnuPreferencias", 325}, {"mnuAsistenciaOnline", 349},
        {"mnuDescripAsisOnline", 350}, {"mnuAsisOnline", 349}, {"mnuAyuda", 109}, {"mnuConInd", 116},
        {"mnuAcerca", 106},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(item(c.name), nullptr);
        // Top menus may carry a mnemonic the table's caption has not.
        EXPECT_EQ(QString(item(c.name)->text()).remove(u'&'),
                  QString(TablaCadenas::instancia().texto(c.cadena)).remove(u'&'));
    }
    for (const char* separador : {"mnuSep2", "mnuSep3", "mnuSep", "separador", "separa1"}) {
        SCOPED_TRACE(separador);
        EXPECT_TRUE(item(separador)->isSeparator());
    }
    EXPECT_EQ(ventana->windowTitle(), TablaCadenas::instancia().texto(222));
    EXPECT_EQ(ventana->findChild<QToolBar*>(QStringLiteral("tlbMDI"))->actions().size(), 5);
}

TEST_F(MainWindow, LanguageSwitchRecaptionsTheWindow)
{
    cGeneral::instancia().setIDI(QStringLiteral("E"));
    ventana->AnadirCaptions();
    EXPECT_EQ(ventana->windowTitle(), TablaCadenas::instancia().texto(10222));
    EXPECT_EQ(item("mnuSalir")->text(), TablaCadenas::instancia().texto(10261));
    EXPECT_EQ(QString(item("mnuDeclarante")->text()).remove(u'&'),
              QString(TablaCadenas::instancia().texto(10131)).remove(u'&'));
    EXPECT_EQ(l.valor(RutaMdbMod, "SELECT Idioma FROM tGeneral"), "E");

    cGeneral::instancia().setIDI(QStringLiteral("C"));
    ventana->AnadirCaptions();
    EXPECT_EQ(item("mnuSalir")->text(), TablaCadenas::instancia().texto(261));
}

TEST_F(MainWindow, EmptyDatabaseLeavesOnlyWhatNeedsNoDeclarant)
{
    MenusPorEstado::HabilitarMenu();
    EXPECT_EQ(MenusPorEstado::NumDecla(), 0);
    for (const char* apagado :
         {"mnuAbrDec", "mnuEliDec", "mnuGraImpOfi", "mnuExpDec", "mnuTelPar", "mnuTelGes", "mnuImpDecArr"}) {
        SCOPED_TRACE(apagado);
        EXPECT_FALSE(enabled(apagado));
    }
    for (const char* encendido : {"mnuNueDec", "mnuPresentador", "mnuImpDec", "mnuImpSop", "mnuBackup", "mnuRestore",
                                  "mnuPreferencias", "mnuAsisOnline", "mnuConInd", "mnuSalir"}) {
        SCOPED_TRACE(encendido);
        EXPECT_TRUE(enabled(encendido));
    }
    EXPECT_EQ(buttons(), (QList<bool>{true, false, false, true, true}));
    for (const char* oculto : {"mnuD1", "mnuD2", "mnuD3", "mnuD4", "mnuSep3"}) {
        SCOPED_TRACE(oculto);
        EXPECT_FALSE(item(oculto)->isVisible());
    }
}

TEST_F(MainWindow, DeclarantsWithoutDeclarationsOpenOpenDeleteAndExport)
{
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'UNO')");
    MenusPorEstado::HabilitarMenu();
    EXPECT_EQ(MenusPorEstado::NumDecla(), 1);
    for (const char* encendido : {"mnuAbrDec", "mnuEliDec", "mnuExpDec"}) {
        SCOPED_TRACE(encendido);
        EXPECT_TRUE(enabled(encendido));
    }
    for (const char* apagado : {"mnuGraImpOfi", "mnuTelPar", "mnuTelGes", "mnuImpDecArr"}) {
        SCOPED_TRACE(apagado);
        EXPECT_FALSE(enabled(apagado));
    }
    EXPECT_EQ(buttons(), (QList<bool>{true, true, true, true, true}));
    EXPECT_TRUE(item("mnuSep3")->isVisible());
}

TEST_F(MainWindow, DeclarationsEnableEverything)
{
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'UNO');"
          "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (1, 2010, 'E')");
    MenusPorEstado::HabilitarMenu();
    for (const char* encendido : {"mnuAbrDec", "mnuEliDec", "mnuExpDec", "mnuGraImpOfi", "mnuTelPar", "mnuTelGes",
                                  "mnuImpDecArr"}) {
        SCOPED_TRACE(encendido);
        EXPECT_TRUE(enabled(encendido));
    }
}

TEST_F(MainWindow, StateFromTheLibraryIsApplied)
{
    // The same rule on a state given directly: three declarants, declarations.
    EstadoMenus estado;
    estado.NumDecla = 3;
    estado.hayDeclaraciones = true;
    estado.ultimos = automation::Variant::array(0, 3, 0, 3); // rows from 1, as the library gives them
    const char* filas[][3] = {{"9", "11111111H", "ZETA & CIA"}, {"7", "22222222J", "BETA"}, {"2", "33333333P", "ALFA"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            estado.ultimos.at(c, r + 1) = automation::Variant(filas[r][c]);
    MenusPorEstado::Aplicar(*ventana, estado);

    for (const char* encendido : {"mnuGraImpOfi", "mnuTelPar", "mnuTelGes", "mnuImpDecArr"}) {
        SCOPED_TRACE(encendido);
        EXPECT_TRUE(enabled(encendido));
    }
    EXPECT_EQ(item("mnuD1")->text(), QStringLiteral("11111111H - ZETA && CIA"));
    EXPECT_EQ(item("mnuD1")->property("Tag").toString(), QStringLiteral("9"));
    EXPECT_EQ(item("mnuD3")->text(), QStringLiteral("33333333P - ALFA"));
    EXPECT_TRUE(item("mnuD3")->isVisible());
    EXPECT_FALSE(item("mnuD4")->isVisible());

    // A count above the rows the table holds shows only the rows.
    estado.NumDecla = 6;
    MenusPorEstado::Aplicar(*ventana, estado);
    EXPECT_FALSE(item("mnuD4")->isVisible());

    // Back to no declarant: the recent items go away.
    MenusPorEstado::Aplicar(*ventana, EstadoMenus{});
    EXPECT_FALSE(item("mnuD1")->isVisible());
    EXPECT_FALSE(item("mnuSep3")->isVisible());
}

TEST_F(MainWindow, RecentDeclarantsAreTheFourNewest)
{
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('A1', 'UNO'), ('A2', 'DOS'), ('A3', 'TRES'),"
          " ('A4', 'CUATRO'), ('A5', 'CINCO'), ('A6', 'SEIS')");
    MenusPorEstado::HabilitarMenu();
    const char* esperados[] = {"A6 - SEIS", "A5 - CINCO", "A4 - CUATRO", "A3 - TRES"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        QAction* a = item(QStringLiteral("mnuD%1").arg(k + 1).toLatin1().constData());
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->text(), QString::fromLatin1(esperados[k]));
        EXPECT_EQ(a->property("Tag").toString(), QString::number(6 - k));
    }
}

TEST_F(MainWindow, WorkingScreenSweepLeavesOnlyHelp)
{
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'UNO')");
    MenusPorEstado::HabilitarMenu();
    General::DeshabilitarMenus();
    for (const char* ayuda : {"mnuAyuda", "mnuConInd", "mnuAcerca"}) {
        SCOPED_TRACE(ayuda);
        EXPECT_TRUE(enabled(ayuda));
    }
    for (const char* apagado : {"mnuDeclarante", "mnuUtilidades", "mnuAsistenciaOnline", "mnuPresentador",
                                "mnuNueDec", "mnuBackup", "mnuSalir"}) {
        SCOPED_TRACE(apagado);
        EXPECT_FALSE(enabled(apagado));
    }
    EXPECT_EQ(buttons(), (QList<bool>{false, false, false, true, true}));
    // Separators are never touched.
    EXPECT_TRUE(item("mnuSep2")->isEnabled());

    General::DeshabilitarTodosLosMenus();
    EXPECT_EQ(buttons(), (QList<bool>{false, false, false, false, false}));
    EXPECT_FALSE(enabled("mnuAyuda"));
    General::HabilitarTodosLosMenus();
    EXPECT_TRUE(enabled("mnuAbrDec"));
}

// A long run disables the whole main window and enables it again; the top
// menus stay as the open working screen left them.
TEST_F(MainWindow, TopMenusStayOffWhenTheWindowComesBackFromARun)
{
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'UNO')");
    MenusPorEstado::HabilitarMenu();
    General::DeshabilitarMenus();
    ventana->setEnabled(false);
    ventana->setEnabled(true);
    for (const char* menu : {"mnuDeclarante", "mnuUtilidades", "mnuAsistenciaOnline"}) {
        SCOPED_TRACE(menu);
        EXPECT_FALSE(enabled(menu));
        EXPECT_FALSE(ventana->findChild<QMenu*>(QLatin1String(menu))->isEnabled());
    }
    EXPECT_TRUE(enabled("mnuAyuda"));
    MenusPorEstado::HabilitarMenu();
    for (const char* menu : {"mnuDeclarante", "mnuUtilidades", "mnuAsistenciaOnline"}) {
        SCOPED_TRACE(menu);
        EXPECT_TRUE(enabled(menu));
        EXPECT_TRUE(ventana->findChild<QMenu*>(QLatin1String(menu))->isEnabled());
    }
}

TEST_F(MainWindow, AnErrorInACommandIsReportedAndTheProgramGoesOn)
{
    // Each error report is closed unshown, keeping its event.
    QStringList eventos;
    Modales informes([&](QDialog& v) {
        if (v.objectName() == QLatin1String("frmGestErrores_347")) {
            eventos << v.findChild<QLineEdit*>(QStringLiteral("txtError_1"))->text();
            QFile::remove(v.findChild<QLineEdit*>(QStringLiteral("txtError_2"))->text());
        }
        v.close();
    });
    int corridas = 0;
    ventana->asignarAccion(ComandoMenu::mnuNueDec, [&] {
        ++corridas;
        throw automation::Error(3024, QStringLiteral("Tesmarn"), QStringLiteral("no file"));
    });
    item("mnuNueDec")->trigger();
    ventana->tlbMDI_ButtonClick(QStringLiteral("Nuevo"));
    EXPECT_EQ(corridas, 2);
    EXPECT_EQ(eventos,
              (QStringList{QStringLiteral("MDI347.mnuNueDec_Click"), QStringLiteral("MDI347.tlbMDI_ButtonClick")}));
    EXPECT_TRUE(ventana->isEnabled());
    // A key that names no button does nothing.
    ventana->tlbMDI_ButtonClick(QStringLiteral("Otro"));
    EXPECT_EQ(corridas, 2);
}

// Every command of the list has its menu item, and the item runs that
// command: a name in the list that no item bears would be a command no user
// can reach.
TEST_F(MainWindow, EveryMenuCommandHasItsItemAndTheItemRunsIt)
{
    QList<int> corridos;
    for (int i = 0; i < NumComandos; ++i)
        ventana->asignarAccion(ComandoMenu(i), [&corridos, i] { corridos << i; });
    for (int i = 0; i < NumComandos; ++i) {
        const auto comando = ComandoMenu(i);
        SCOPED_TRACE(NombreComando(comando));
        QAction* entrada = ventana->elemento(QLatin1String(NombreComando(comando)));
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(ComandoDeNombre(entrada->objectName()), comando);
        corridos.clear();
        entrada->setEnabled(true);
        entrada->trigger();
        EXPECT_EQ(corridos, QList<int>{i});
    }
}

TEST_F(MainWindow, HelpOpensTheBookOfTheLanguage)
{
    struct Caso
    {
        const char* name;
        const char* idi;
        const char* pagina;
        const char* botones[3]; // back, forward, home: picture buttons, named
    };
    const Caso casos[] = {{"Spanish", "C", "qrc:/help/Ayuda/indice.htm", {"Atrás", "Adelante", "Inicio"}},
                          {"Basque", "E", "qrc:/help/Laguntza/sarrera.htm", {"Atzera", "Aurrera", "Hasiera"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        cGeneral::instancia().setIDI(QString::fromLatin1(c.idi));
        ventana->tlbMDI_ButtonClick(QStringLiteral("Ayuda"));
        sys::HelpWindow* ayuda = sys::HelpWindow::current();
        ASSERT_NE(ayuda, nullptr);
        EXPECT_EQ(ayuda->browser()->source().toString(), QString::fromLatin1(c.pagina));
        EXPECT_FALSE(ayuda->browser()->toPlainText().isEmpty());
        const char* const nombres[3] = {"cmdAtras", "cmdAdelante", "cmdInicio"};
        for (int i = 0; i < 3; ++i) {
            auto* boton = ayuda->findChild<QWidget*>(QLatin1String(nombres[i]));
            ASSERT_NE(boton, nullptr) << nombres[i];
            EXPECT_EQ(boton->accessibleName(), QString::fromUtf8(c.botones[i]));
        }
    }
}

TEST_F(MainWindow, ClosingClosesTheWorkingScreensFirst)
{
    ventana->show();
    QMdiSubWindow* pantalla = ventana->area()->addSubWindow(new QWidget);
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    pantalla->show();
    item("mnuSalir")->trigger();
    EXPECT_TRUE(ventana->area()->subWindowList().isEmpty());
    EXPECT_FALSE(ventana->isVisible());
}

// A working screen that asks before it closes, as the parties' screen asks
// about unsaved changes: Aceptar lets it close, Cancelar keeps it open.
class PantallaQuePregunta : public QWidget
{
public:
    int preguntas = 0;
    std::int16_t respuesta = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++preguntas;
        respuesta = General::MostrarMensaje(QStringLiteral("Ha habido modificaciones"), QString(), false);
        if (respuesta == 1)
            e->accept();
        else
            e->ignore();
    }
};

// A second request to leave while the leaving question is open waits for
// that answer: the question stays, and Cancelar keeps the screen and the
// program open; whichever way the second request comes.
TEST_F(MainWindow, ASecondCloseWaitsForTheLeavingQuestion)
{
    struct Caso
    {
        const char* name;
        std::function<void(MDI347&)> segunda;
    };
    const Caso casos[] = {
        // The window system's close request reaches the window, not the widget.
        {"close box",
         [](MDI347& v) {
             QCloseEvent cierre;
             QApplication::sendEvent(v.windowHandle(), &cierre);
         }},
        {"Salir", [](MDI347& v) { v.findChild<QAction*>(QStringLiteral("mnuSalir"))->trigger(); }},
        {"Ctrl+Q", [](MDI347& v) { emit v.findChild<QShortcut*>(QStringLiteral("teclaSalir"))->activated(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ventana = std::make_unique<MDI347>();
        ventana->show();
        auto* pantalla = new PantallaQuePregunta;
        QMdiSubWindow* marco = ventana->area()->addSubWindow(pantalla);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        Modales modales;
        bool preguntaAbierta = false;
        modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            c.segunda(*ventana);
            preguntaAbierta = caja.isVisible();
            caja.cmdCancelar->click();
        });
        item("mnuSalir")->trigger();
        EXPECT_TRUE(preguntaAbierta);
        EXPECT_EQ(pantalla->preguntas, 1);
        EXPECT_EQ(pantalla->respuesta, 2);
        EXPECT_TRUE(ventana->isVisible());
        ASSERT_EQ(ventana->area()->subWindowList().size(), 1);

        // Answered Aceptar, the program leaves as asked.
        modales.ResponderMensaje(true);
        item("mnuSalir")->trigger();
        EXPECT_TRUE(ventana->area()->subWindowList().isEmpty());
        EXPECT_FALSE(ventana->isVisible());
    }
}

// The window destroyed while a box of a working screen has the keyboard:
// the focus leaves the box as the window's widgets go, and the window no
// longer follows it then (under the sanitizers, a handler run on the half
// destroyed window is reported).
TEST_F(MainWindow, DestroyedWithTheFocusInAWorkingScreenItNoLongerFollowsTheFocus)
{
    ventana->show();
    auto* pantalla = new QWidget;
    auto* caja = new QLineEdit(pantalla);
    auto* otra = new QLineEdit(pantalla);
    otra->move(0, 40);
    ventana->area()->addSubWindow(pantalla)->show();
    QApplication::setActiveWindow(ventana.get());
    caja->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(caja->hasFocus());
    ventana.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// On a small screen or at a large scale a working screen is taller than the
// area: it scrolls, and moving the focus by keys brings the box into view.
TEST_F(MainWindow, ATallScreenScrollsToTheFocusedBox)
{
    ventana->resize(600, 300);
    ventana->show();
    auto* pantalla = new QWidget;
    pantalla->setFixedSize(500, 900);
    auto* arriba = new QLineEdit(pantalla);
    arriba->move(10, 10);
    auto* abajo = new QLineEdit(pantalla);
    abajo->move(10, 850);
    QMdiSubWindow* sub = ventana->area()->addSubWindow(pantalla);
    sub->move(0, 0);
    sub->show();
    QApplication::setActiveWindow(ventana.get());
    arriba->setFocus();
    QApplication::processEvents();
    QTest::keyClick(arriba, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(abajo->hasFocus());
    QWidget* vista = ventana->area()->viewport();
    const QRect caja(abajo->mapTo(vista, QPoint(0, 0)), abajo->size());
    EXPECT_TRUE(vista->rect().contains(caja)) << caja.y() << " of " << vista->height();
}

// A screen whose first box with the focus lies low opens at its top left all
// the same, with its heading in view; moving on by keys follows the focus.
TEST_F(MainWindow, AWorkingScreenOpensAtItsTopLeft)
{
    ventana->resize(600, 300);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    auto* pantalla = new QWidget;
    pantalla->setFixedSize(900, 900);
    auto* cabecera = new QLineEdit(pantalla);
    cabecera->move(10, 10);
    auto* lista = new QLineEdit(pantalla);
    lista->move(700, 800);
    auto* abajo = new QLineEdit(pantalla);
    abajo->move(10, 850);
    QMdiSubWindow* sub = ventana->area()->addSubWindow(pantalla);
    sub->move(0, 0);
    // The screen puts the focus on its list as it shows.
    lista->setFocus();
    sub->show();
    ventana->area()->setActiveSubWindow(sub);
    QApplication::processEvents();
    QApplication::processEvents();
    // A focus that arrives later, as the window manager activates the
    // window, scrolls nothing either.
    cabecera->setFocus();
    QApplication::processEvents();
    lista->setFocus();
    QApplication::processEvents();
    QWidget* vista = ventana->area()->viewport();
    EXPECT_EQ(cabecera->mapTo(vista, QPoint(0, 0)), QPoint(10, 10) + sub->widget()->mapTo(sub, QPoint(0, 0)));
    EXPECT_EQ(ventana->area()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(ventana->area()->horizontalScrollBar()->value(), 0);

    QTest::keyClick(lista, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(abajo->hasFocus());
    const QRect caja(abajo->mapTo(vista, QPoint(0, 0)), abajo->size());
    EXPECT_TRUE(vista->rect().contains(caja)) << caja.y() << " of " << vista->height();
}

// A command reached by its Alt letter as the first key on a fresh screen
// (Crear, which gives the keyboard to a box further down) scrolls to the box
// it focuses, as Tab does: the shortcut is the user's first key. A screen
// with its own scrolling (the party screen) scrolls to it too.
TEST_F(MainWindow, AFocusGivenByACommandScrollsIntoView)
{
    ventana->resize(600, 300);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    for (const bool propia : {false, true}) {
        SCOPED_TRACE(propia ? "own scrolling" : "area scrolling");
        auto* pantalla = new QWidget;
        QWidget* contenido = pantalla;
        if (propia) {
            pantalla->setFixedSize(500, 250);
            auto* desplazable = new QScrollArea(pantalla);
            desplazable->setGeometry(0, 0, 500, 250);
            contenido = new QWidget;
            desplazable->setWidget(contenido);
        }
        contenido->setFixedSize(480, 900);
        auto* arriba = new QLineEdit(contenido);
        arriba->move(10, 10);
        auto* crear = new QPushButton(QStringLiteral("&Crear"), contenido);
        crear->move(10, 50);
        auto* abajo = new QLineEdit(contenido);
        abajo->move(10, 850);
        QObject::connect(crear, &QPushButton::clicked, abajo, [abajo] { abajo->setFocus(); });
        QMdiSubWindow* sub = ventana->area()->addSubWindow(pantalla);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(0, 0);
        arriba->setFocus();
        sub->show();
        ventana->area()->setActiveSubWindow(sub);
        ASSERT_TRUE(EsperarPendientes());
        ASSERT_TRUE(arriba->hasFocus());

        QTest::keyClick(arriba, Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(Esperar([&] { return abajo->hasFocus(); }));
        EXPECT_EQ(abajo->visibleRegion().boundingRect(), abajo->rect());
        sub->close();
        ASSERT_TRUE(EsperarPendientes());
    }
}

// A long run (printing, recording, a submission) disables the main window,
// which takes the keyboard from its control; enabled again, the window gives
// it back to that control, so that Alt letters (which on a working screen
// answer only while the keyboard is in it) and Tab work without a click.
TEST_F(MainWindow, AfterALongRunTheKeyboardReturnsToItsControl)
{
    ventana->resize(600, 400);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    auto* pantalla = new QWidget;
    pantalla->setFixedSize(400, 200);
    auto* grabar = new QCheckBox(QStringLiteral("Grabar"), pantalla);
    grabar->move(10, 10);
    auto* aceptar = new QPushButton(QStringLiteral("Acep&tar"), pantalla);
    aceptar->move(10, 50);
    int pulsado = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&pulsado] { ++pulsado; });
    QMdiSubWindow* sub = ventana->area()->addSubWindow(pantalla);
    sub->show();
    ventana->area()->setActiveSubWindow(sub);
    ASSERT_TRUE(EsperarPendientes());

    for (QWidget* control : {static_cast<QWidget*>(grabar), static_cast<QWidget*>(aceptar)}) {
        SCOPED_TRACE(control->objectName().isEmpty() ? "control" : qPrintable(control->objectName()));
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        ventana->setEnabled(false);
        ventana->setEnabled(true);
        EXPECT_TRUE(Esperar([&] { return control->hasFocus(); }));
        const int antes = pulsado;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get(), Qt::Key_T,
                        Qt::AltModifier);
        EXPECT_TRUE(Esperar([&] { return pulsado == antes + 1; }));
    }
}

// Working screens and the dialogs opened over the main window show the
// program's icon, not the toolkit's.
TEST_F(MainWindow, WindowsOpenedInTheMainWindowShowTheProgramsIcon)
{
    ventana->show();
    EXPECT_FALSE(ventana->windowIcon().isNull());
    const qint64 programa = ventana->windowIcon().cacheKey();
    auto* pantalla = new QWidget;
    QMdiSubWindow* sub = ventana->area()->addSubWindow(pantalla);
    sub->show();
    EXPECT_EQ(sub->windowIcon().cacheKey(), programa);
    QDialog dialogo(ventana.get());
    EXPECT_EQ(dialogo.windowIcon().cacheKey(), programa);
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), programa);
}


TEST_F(MainWindow, AWorkingScreensButtonsTakeNoLetterOfTheMenus)
{
    TeclasDelPrograma teclas;
    ventana->show();
    auto* pantalla = new QWidget;
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), pantalla);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    ventana->area()->addSubWindow(pantalla)->show();
    EXPECT_TRUE(Esperar([&] { return aceptar->text().contains(u'&'); }));

    QSet<QChar> menus;
    for (QAction* a : ventana->menuBar()->actions()) {
        const qsizetype i = a->text().indexOf(u'&');
        if (i >= 0 && i + 1 < a->text().size())
            menus.insert(a->text().at(i + 1).toLower());
    }
    const qsizetype i = aceptar->text().indexOf(u'&');
    ASSERT_GE(i, 0) << aceptar->text().toStdString();
    EXPECT_FALSE(menus.contains(aceptar->text().at(i + 1).toLower())) << aceptar->text().toStdString();
}

// The screen that opens another one closes as the new one shows: the letters
// of its buttons are free for the new screen's.
TEST_F(MainWindow, AClosingScreenLeavesItsLettersToTheNextOne)
{
    TeclasDelPrograma teclas;
    ventana->show();
    auto* anterior = new QWidget;
    for (const char* c : {"Aceptar", "Cancelar", "Crear", "Editar", "Eliminar", "Nuevo", "Cerrar", "Listar"})
        new QPushButton(QString::fromUtf8(c), anterior);
    QMdiSubWindow* marcoAnterior = ventana->area()->addSubWindow(anterior);
    marcoAnterior->show();
    QCoreApplication::processEvents();
    marcoAnterior->hide();

    auto* pantalla = new QWidget;
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), pantalla);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), pantalla);
    ventana->area()->addSubWindow(pantalla)->show();
    EXPECT_TRUE(Esperar([&] { return cancelar->text().contains(u'&'); }));
    EXPECT_TRUE(aceptar->text().contains(u'&')) << aceptar->text().toStdString();
    EXPECT_TRUE(cancelar->text().contains(u'&')) << cancelar->text().toStdString();
}


// A screen that opens as the one before it closes (the parties' screen
// handing over to the leases' one) has the keyboard, also once the window
// manager has activated the main window again: its keys and Alt letters
// answer without a click first.
TEST_F(MainWindow, AScreenOpenedAsAnotherClosesHasTheKeyboard)
{
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    auto* anterior = new QWidget;
    auto* irA = new QPushButton(QStringLiteral("Arrendamientos"), anterior);
    General::Colocacion conservada;
    conservada.borrarAlCerrar = false;
    conservada.maximizada = true;
    conservada.activarPrincipal = true;
    QMdiSubWindow* marcoAnterior = General::MostrarEnArea(anterior, conservada);
    QApplication::processEvents();
    irA->setFocus();
    QApplication::processEvents();

    auto* siguiente = new QWidget;
    new QLineEdit(siguiente);
    marcoAnterior->close();
    General::Colocacion colocacion;
    colocacion.borrarAlCerrar = false;
    colocacion.activarPrincipal = true;
    General::MostrarEnArea(siguiente, colocacion);
    // The activation comes back from the window manager after the switch.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(ventana.get());
    EXPECT_TRUE(Esperar([&] {
        QWidget* foco = QApplication::focusWidget();
        return foco && siguiente->isAncestorOf(foco);
    }));

    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(siguiente->isAncestorOf(foco)) << foco->metaObject()->className();
    EXPECT_EQ(ventana->area()->activeSubWindow(), siguiente->parentWidget());
}

} // namespace
