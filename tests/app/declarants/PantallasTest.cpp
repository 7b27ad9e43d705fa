/*
 * Drives the declarant, presenter and declarations screens inside a real main window by keys and
 * mouse clicks, then checks what the screens show and what the database holds. A test starts from
 * a menu command or from stored records, fetches the screen on show with pantalla<>() and sends it
 * input; SQL through the layout checks the stored rows or plays a second copy of the program.
 * Answers to modal boxes have to be planned before the click that raises them, because that click
 * does not return until the box is closed. The screens share the program's single instances and
 * the global language offset, so tests set these before opening a screen and put the offset back
 * afterwards. A registered callback stands in for the parties screen where a test needs the state
 * it would have opened with. The draft tests build on the same fixture and add a stored
 * declaration and a hook that catches files about to be opened.
 */
#include "VentanaPrincipalFixture.h"

#include "declarants/frmDeclaraciones_347.h"
#include "declarants/frmDeclarante_347.h"
#include "declarants/frmListaDeclarantes_347.h"
#include "declarants/frmPresentador_347.h"
#include "kit/Idioma.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "shell/MDI347.h"
#include "shell/cGeneralMenus.h"
#include "state/ImprimirGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarado.h"

#include <QAccessible>
#include <QAction>

#include "support/DiscoLleno.h"
#include "support/Esperar.h"
#include "support/MuestrasCursor.h"
#include "support/OrdinaryUser.h"
#include "support/PdfRechazado.h"
#include "support/TeclasDelPrograma.h"

#include "engine/layouts/DisenoFicheroDeclarantes.h"

#include "platform/dao/Connection.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Recorder.h"
#include "platform/system/OpenWithProgram.h"
#include "platform/ui/Shape.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Holds a shown main window for the length of a test, with helpers that type text, make a stored
// declarant the open one and bring up its declarations screen.
class Pantallas : public VentanaPrincipalFixture
{
protected:
    // The base fixture runs first, since the window is built on the layout, databases and shared
    // objects it prepares.
    void SetUp() override
    {
        // Also installs the recorder of modal windows, so that a box raised while the main window
        // starts is recorded and closed and does not block the test.
        VentanaPrincipalFixture::SetUp();
        ventana = std::make_unique<MDI347>();
        ventana->show();
        // The main window's first activation (its own start-up work) is over
        // before any screen opens.
        EXPECT_TRUE(EsperarActiva(ventana.get()));
        // Lets the events still queued from the activation run out, so that they cannot move the
        // focus or the menus once a test has begun.
        asentar();
        // No presenter is chosen at the start. The shared instance outlives a single test, so a
        // key left by an earlier one has to go.
        cPresentador::instancia().CODPRES = 0;
    }
    // Takes things down in the reverse order of SetUp: the window and its screens go while the
    // databases and the modal recorder they may still use exist.
    void TearDown() override
    {
        // Destroying the window can leave deferred work in the event queue; the asentar() after it
        // lets that work run before the base fixture removes the layout.
        ventana.reset();
        asentar();
        VentanaPrincipalFixture::TearDown();
    }

    // Types as a keyboard does, also characters QTest has no key for.
    static void teclear(QWidget* control, const QString& texto)
    {
        // ASCII goes through QTest one key at a time. Other characters, such as an accented letter
        // or the euro sign, are sent as hand-made key events. Both ways pass through the box's own
        // key handling, which setText would bypass, so its filters and upper-casing are really
        // exercised.
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(control, c.toLatin1());
                continue;
            }
            // Key code 0 stands for no known key; the character travels in the event's text, which
            // is what a line edit inserts. Press and release are both sent, as a keyboard would.
            QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &pulsada);
            QKeyEvent soltada(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &soltada);
        }
    }

    // A stored declarant becomes the open one, as its declarations screen
    // finds it.
    cDeclarante& AbrirDeclarante(const QString& nif, const QString& nombre)
    {
        // This is the shared instance, not a copy: a reference kept by a test sees what the
        // screens later do to it, and a second call changes the declarant behind earlier
        // references.
        auto& d = cDeclarante::instancia();
        // The key and the mode are in place before InicializaDatos runs, the same order the tests
        // that set the declarant up by hand follow.
        d.CODDEC = GuardarDeclarante(nif, nombre);
        d.Modo = 1;
        d.InicializaDatos();
        return d;
    }

    // The open declarant's declarations screen, shown.
    frmDeclaraciones_347* abrir()
    {
        // The mode belongs to shared state, so it is set again on each opening; an earlier screen
        // may have left another one.
        cListaDeclaraciones::instancia().Modo = 1;
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        // Null when the screen did not come up, so callers assert on the result before using it.
        return pantalla<frmDeclaraciones_347>();
    }

    // Receives the text of a question answered through ResponderMensaje. The text is written when
    // the box appears, later than the call that plans the answer, so the string has to live on
    // until then. It keeps its old value if no box comes up.
    QString mensaje;
};

// Opens the presenter screen once in each language and compares its captions, then checks that the
// contact's name box is announced differently from the presenter's own name box.
TEST_F(Pantallas, PresenterCaptionsInBasqueAndContactBoxesNamedApart)
{
    // The offset selects the language: texts are looked up at their number plus this offset, so
    // text 775 is read at 775 in Spanish and at 10775 in Basque.
    struct Caso { const char* name; std::int32_t offset; const char* alta; const char* codigoProvincia; };
    const Caso casos[] = {
        {"Spanish", 0, "Alta", "Cod P."},
        {"Basque", 10000, "Alta", "P. kod."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Set before the menu command, because the screen takes its captions as it opens.
        OffsetIdioma = c.offset;
        ventana->ejecutar(ComandoMenu::mnuPresentador);
        auto* p = pantalla<frmPresentador_347>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->labelAlta->text(), QString::fromUtf8(c.alta));
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lblProvin"))->text(), QString::fromUtf8(c.codigoProvincia));
        // The accessible name joins two texts, a heading and the field's caption, with a colon. A
        // screen reader would otherwise read the same words for both name boxes.
        EXPECT_EQ(p->txtNomPdc->accessibleName(), Idioma::Texto(251) + QStringLiteral(": ") + Idioma::Texto(238));
        EXPECT_NE(p->txtNomPdc->accessibleName(), p->txtNombre->accessibleName());
        // Nothing was typed, so Cancelar closes without a question and the next language starts
        // with no screen open.
        QTest::mouseClick(p->cmdCancelar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The offset is a global that outlives the fixture; left at 10000, it would make the tests
    // that follow read Basque texts.
    OffsetIdioma = 0;
}

// Follows one presenter through its life: typed with characters the boxes must drop, refused once
// for a missing street, saved, reopened and deleted. The refusal comes before the save so that the
// focus after it can be checked on the same screen.
TEST_F(Pantallas, PresenterTypedSavedReopenedAndDeleted)
{
    ventana->ejecutar(ComandoMenu::mnuPresentador);
    auto* p = pantalla<frmPresentador_347>();
    ASSERT_NE(p, nullptr);
    // Nothing is stored yet, so there is nothing to delete; after the save the same button is
    // expected to be enabled.
    EXPECT_FALSE(p->cmdEliminar->isEnabled());
    // A new presenter starts with a street type and a province already filled in. The test leaves
    // both alone, and the later save relies on them.
    EXPECT_EQ(p->txtSiglas->text(), QStringLiteral("CL"));
    EXPECT_EQ(p->txtProvin->text(), QStringLiteral("48"));
    QTest::keyClicks(p->txtNIF, QStringLiteral("12345678z"));
    // Of these characters the accented i, the quotes and the euro sign must vanish, while the n
    // with tilde stays and is upper-cased. The name is therefore expected as GESTORA X 50%
    // followed by a capital N with tilde.
    teclear(p->txtNombre, QStringLiteral("gestor\u00EDa 'x' 50%\u20AC\u00F1"));
    // The letter in the middle must be dropped while typing, which leaves 48001.
    QTest::keyClicks(p->txtCPost, QStringLiteral("48a001"));
    QTest::keyClicks(p->txtMunici, QStringLiteral("bilbao"));
    // Accepted without the street, the keyboard goes back to its box.
    QTest::mouseClick(p->cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(pantalla<frmPresentador_347>(), p);
    // window()->focusWidget() is the box that has the focus within its own window, so the check
    // does not depend on which window the desktop has made active.
    EXPECT_EQ(p->window()->focusWidget(), p->txtViaPub);
    listas.clear();
    QTest::keyClicks(p->txtViaPub, QStringLiteral("mayor"));
    auto& presentador = cPresentador::instancia();
    // Read before the Aceptar that saves, so these are the values the boxes have handed to the
    // shared object, not values loaded back from the database.
    EXPECT_EQ(presentador.NIF, QStringLiteral("12345678Z"));
    EXPECT_EQ(presentador.nombre, QStringLiteral("GESTORA X 50%\u00D1")) << "outside the accepted set nothing gets in";
    EXPECT_EQ(presentador.CPost, 48001);
    EXPECT_TRUE(presentador.Modificado);
    QTest::mouseClick(p->cmdAceptar, Qt::LeftButton);
    // A null screen means that Aceptar closed it, which it does not do when the input has faults.
    EXPECT_EQ(pantalla<frmPresentador_347>(), nullptr);
    // Read through SQL and not through the shared object, so that the value is known to have
    // reached the file.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT trim(nombre) FROM TPresentador"), "GESTORA X 50%\u00D1");

    ventana->ejecutar(ComandoMenu::mnuPresentador);
    p = pantalla<frmPresentador_347>();
    ASSERT_NE(p, nullptr);
    // pantalla<>() is asked again after reopening: the earlier pointer belongs to a screen that
    // has closed.
    EXPECT_EQ(p->txtCPost->text(), QStringLiteral("48001"));
    ASSERT_TRUE(p->cmdEliminar->isEnabled());
    // The yes is planned before the click, since the question runs inside it. The text is kept to
    // check that the right question was asked.
    modales->ResponderMensaje(true, &mensaje);
    QTest::mouseClick(p->cmdEliminar, Qt::LeftButton);
    EXPECT_EQ(mensaje, Idioma::Texto(103));
    EXPECT_EQ(pantalla<frmPresentador_347>(), nullptr);
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TPresentador"), "0");
}

// Another copy of the program stores or changes the record while this copy's
// screen holds it: Aceptar stores nothing, tells so over the stored record,
// and a second Aceptar saves over it.
TEST_F(Pantallas, AcceptOverAnotherCopysChangeTellsAndShowsTheStoredRecord)
{
    // One run of the conflict: the screen it happens on and the language in which it is told.
    struct Caso
    {
        const char* name;
        std::int32_t offset;
        // Chooses the screen, the table and the column names for the whole run. It also chooses
        // the kind of conflict: a declarant already exists and is changed, a presenter is first
        // stored while this screen is open.
        bool declarante;
    };
    const Caso casos[] = {
        {"presenter stored meanwhile, Spanish", 0, false},
        {"presenter stored meanwhile, Basque", 10000, false},
        {"declarant changed meanwhile, Spanish", 0, true},
        {"declarant changed meanwhile, Basque", 10000, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied, so each case holds at most one record. The UPDATE statements
        // without a WHERE and the max() in the checks below depend on that.
        layout->sql("DELETE FROM TPresentador; DELETE FROM TDeclarante");
        OffsetIdioma = c.offset;
        // The base type of the two screens gives access to the boxes they share, so that one
        // sequence of steps serves both.
        declarantes::FormularioPersona* p = nullptr;
        if (c.declarante) {
            auto& d = cDeclarante::instancia();
            d.CODDEC = GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME"));
            // Completes the address in the database, so that Aceptar meets no missing field and
            // goes on to the save, where the conflict is noticed.
            layout->sql("UPDATE TDeclarante SET viad = 'CL', domiciliod = 'MAYOR', municipiod = 'BILBAO'");
            d.Modo = 1;
            d.Procedencia = 0;
            d.InicializaDatos();
            General::MostrarPantalla(NombrePantalla::frmDeclarante_347);
            p = pantalla<frmDeclarante_347>();
        } else {
            // The presenter has no stored record at this point, so its screen opens for a new one
            // and has to be filled in by typing.
            ventana->ejecutar(ComandoMenu::mnuPresentador);
            p = pantalla<frmPresentador_347>();
        }
        ASSERT_NE(p, nullptr);
        const char* const tabla = c.declarante ? "TDeclarante" : "TPresentador";
        const char* const contacto = c.declarante ? "nombrepd" : "nombrep";
        if (!c.declarante) {
            QTest::keyClicks(p->txtNIF, QStringLiteral("12345678z"));
            QTest::keyClicks(p->txtNombre, QStringLiteral("mio"));
            QTest::keyClicks(p->txtViaPub, QStringLiteral("mayor"));
            QTest::keyClicks(p->txtCPost, QStringLiteral("48001"));
            QTest::keyClicks(p->txtMunici, QStringLiteral("bilbao"));
        }
        // This is the change the screen wants to save. It goes into a field the other copy leaves
        // alone, so finding it in the database later shows whose save went through.
        QTest::keyClicks(p->txtNomPdc, QStringLiteral("contacto"));

        // The other copy, through its own connection.
        if (c.declarante)
            layout->sql("UPDATE TDeclarante SET nombred = 'OTRA COPIA', telefonod = '944000000'");
        else
            layout->sql("INSERT INTO TPresentador (dni_cif, nombre, via, domicilio, cod, codpostal, municipio) "
                        "VALUES ('11111111H', 'OTRA COPIA', 'CL', 'MENOR', 48, 2, 'BILBAO')");

        // Both strings are filled by the callback below while the message box is open, and are
        // checked once the click has returned.
        QString aviso;
        QString nombreDetras;
        // The callback runs while the box is on show, the one moment at which the screen under the
        // message can be read. It has to close the box itself, or the click on Aceptar would not
        // return.
        modales->AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            aviso = caja.txtMensaje->toPlainText();
            nombreDetras = p->txtNombre->text();
            caja.cmdAceptar->click();
        });
        QTest::mouseClick(p->cmdAceptar, Qt::LeftButton);
        EXPECT_EQ(aviso, TablaCadenas::instancia().texto(775 + c.offset));
        // 775 + 10000 - offset gives the number in the other language: 10775 when the offset is 0,
        // 775 when it is 10000. A table with the same words in both languages would fail here.
        EXPECT_NE(aviso, TablaCadenas::instancia().texto(775 + 10000 - c.offset)) << "each language its own words";
        EXPECT_EQ(nombreDetras, QStringLiteral("OTRA COPIA")) << "the stored record is shown under the message";
        // The casts give both branches of the conditional one common type, as the two screen
        // classes differ.
        ASSERT_TRUE(c.declarante ? static_cast<QWidget*>(pantalla<frmDeclarante_347>())
                                 : static_cast<QWidget*>(pantalla<frmPresentador_347>()))
            << "the screen stays";
        // Joins the record count, the name and the contact into one string, here 1, OTRA COPIA and
        // nothing. In SQL a null makes a whole concatenation null, so coalesce turns an empty
        // contact into an empty string. The name column is nombred for a declarant and nombre for
        // the presenter.
        EXPECT_EQ(layout->valor(RutaMdbMod, QStringLiteral("SELECT count(*) || trim(max(nombre%1)) || "
                                                           "coalesce(trim(max(%2)), '') FROM %3")
                                                .arg(c.declarante ? "d" : "", contacto, tabla)
                                                .toUtf8()
                                                .constData()),
                  "1OTRA COPIA")
            << "one record, the other copy's, nothing of this save";
        EXPECT_TRUE(p->txtNomPdc->text().trimmed().isEmpty()) << "nothing of what was typed";
        if (!c.declarante) {
            // The screen now stands on a stored record, so deleting it has become possible,
            // although the screen was opened for a new one.
            EXPECT_TRUE(static_cast<frmPresentador_347*>(p)->cmdEliminar->isEnabled());
        }

        // Saved again, over the stored record.
        listas.clear();
        // Emptied so that the checks after the second Aceptar see just what that click raises.
        avisos.clear();
        // The contact is typed anew, because showing the stored record wiped what had been typed
        // before.
        QTest::keyClicks(p->txtNomPdc, QStringLiteral("contacto"));
        QTest::mouseClick(p->cmdAceptar, Qt::LeftButton);
        // No fault list and no notice may appear this time. The streamed text names the first
        // notice or the first fault code when the check fails.
        EXPECT_TRUE(listas.empty() && avisos.empty()) << (avisos.empty() ? "" : avisos.front().toStdString())
                                                      << (listas.empty() ? 0 : Codigos(listas.front()).front());
        // The other copy's name stays and this screen's contact joins it, still in one record: the
        // second save changes the stored row and adds none.
        EXPECT_EQ(layout->valor(RutaMdbMod, QStringLiteral("SELECT count(*) || trim(max(nombre%1)) || trim(max(%2)) FROM %3")
                                                .arg(c.declarante ? "d" : "", contacto, tabla)
                                                .toUtf8()
                                                .constData()),
                  "1OTRA COPIACONTACTO");
        EXPECT_EQ(pantalla<frmPresentador_347>(), nullptr);
        EXPECT_EQ(pantalla<frmDeclarante_347>(), nullptr);
        // Has work to do just when a check above failed and a screen stayed open: it is cancelled,
        // with a yes to the question about losing changes, so that the next case does not start on
        // top of it. qobject_cast gives null for a null screen, which skips it.
        for (QWidget* queda : {static_cast<QWidget*>(pantalla<frmPresentador_347>()),
                               static_cast<QWidget*>(pantalla<frmDeclarante_347>())}) {
            if (auto* f = qobject_cast<declarantes::FormularioPersona*>(queda)) {
                modales->ResponderMensaje(true);
                QTest::mouseClick(f->cmdCancelar, Qt::LeftButton);
            }
        }
        asentar();
    }
    // Back to Spanish for the tests that run after this one.
    OffsetIdioma = 0;
}

// Covers both sides of the change mark: one typed letter is enough for Cancelar to ask, while an
// untouched new declarant closes on Aceptar with no fault list, although its required boxes are
// empty.
TEST_F(Pantallas, CancelAfterAChangeAsksAndAcceptWithoutChangeJustCloses)
{
    ventana->ejecutar(ComandoMenu::mnuPresentador);
    auto* p = pantalla<frmPresentador_347>();
    ASSERT_NE(p, nullptr);
    QTest::keyClicks(p->txtNombre, QStringLiteral("x"));
    // A no to the question, which has to leave the screen and its text in place. The same Cancelar
    // is then pressed again with a yes.
    modales->ResponderMensaje(false, &mensaje);
    QTest::mouseClick(p->cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(mensaje, Idioma::Texto(196));
    ASSERT_EQ(pantalla<frmPresentador_347>(), p) << "declining keeps the screen";
    modales->ResponderMensaje(true, &mensaje);
    QTest::mouseClick(p->cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(pantalla<frmPresentador_347>(), nullptr);

    // Nothing typed: accept closes without validating or saving.
    ventana->ejecutar(ComandoMenu::mnuNueDec);
    auto* d = pantalla<frmDeclarante_347>();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(pantalla<frmDeclarante_347>(), nullptr);
    // An empty declarant would fail validation, so the absence of a fault list shows that
    // validation did not run at all.
    EXPECT_TRUE(listas.empty());
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclarante"), "0");
}

// The program closed (Ctrl+Q, the main window's close box, Salir) while a
// declarant or the presenter is typed: asked as its Cancelar asks; declined,
// the program stays with what was typed, accepted, it ends. Nothing typed
// asks nothing.
TEST_F(Pantallas, ClosingTheProgramOverATypedPersonAsksAsItsCancelarDoes)
{
    // One way of leaving the program: the screen open at the time, what is typed into it and the
    // number of the question expected.
    struct Caso
    {
        const char* name;
        ComandoMenu menu;
        // Lower-case on purpose, as the box is expected to hold it in capitals. An empty string
        // types nothing and leaves the screen unchanged.
        const char* tecleado;
        int pregunta; // 0: none
    };
    const Caso casos[] = {
        {"declarant typed", ComandoMenu::mnuNueDec, "acme", 195},
        {"presenter typed", ComandoMenu::mnuPresentador, "gestoria", 196},
        {"declarant untouched", ComandoMenu::mnuNueDec, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Each case ends by closing the main window, so each starts with a new one. The assignment
        // destroys the old window, with whatever it still held, after the new one has been built.
        ventana = std::make_unique<MDI347>();
        ventana->show();
        ASSERT_TRUE(EsperarActiva(ventana.get()));
        asentar();
        ventana->ejecutar(c.menu);
        // Asking for the base class finds whichever of the two person screens the menu command has
        // opened.
        auto* p = pantalla<declarantes::FormularioPersona>();
        ASSERT_NE(p, nullptr);
        p->txtNombre->setFocus();
        QTest::keyClicks(p->txtNombre, QString::fromLatin1(c.tecleado));
        // Raises the shortcut's signal directly, so the test takes the path of Ctrl+Q without
        // depending on how the platform delivers that key.
        auto salir = [this] { emit ventana->findChild<QShortcut*>(QStringLiteral("teclaSalir"))->activated(); };
        modales->mensajes.clear();
        if (c.pregunta) {
            // First attempt, answered no: the program and the typed text must both survive.
            modales->ResponderMensaje(false, &mensaje);
            salir();
            EXPECT_EQ(mensaje, Idioma::Texto(c.pregunta));
            EXPECT_TRUE(ventana->isVisible()) << "declined: the program stays";
            ASSERT_EQ(pantalla<declarantes::FormularioPersona>(), p);
            EXPECT_EQ(p->txtNombre->text(), QString::fromLatin1(c.tecleado).toUpper());
            EXPECT_EQ(p->window()->focusWidget(), p->txtNombre) << "back in the box being typed in";
            // Planned for the second attempt below, which must ask again, because declining left
            // the change in place.
            modales->ResponderMensaje(true);
        }
        salir();
        // Two questions where something was typed, one declined and one accepted; none for the
        // untouched declarant.
        EXPECT_EQ(modales->mensajes.size(), c.pregunta ? 2 : 0);
        EXPECT_FALSE(ventana->isVisible());
        asentar();
    }
}

// Takes a declarant from an empty screen, through a refused Aceptar, to a saved record, then opens
// it through the list and returns. The steps lean on each other: the list is reached with the
// record saved here, and its row is the one selected on the way back.
TEST_F(Pantallas, DeclarantTypedWithPickedProvinceThenOpenedFromTheList)
{
    ventana->ejecutar(ComandoMenu::mnuNueDec);
    auto* d = pantalla<frmDeclarante_347>();
    ASSERT_NE(d, nullptr);
    // Text 107 heads the screen for a new declarant. When a stored one is edited the same label
    // carries text 135.
    EXPECT_EQ(d->labelAlta->text(), Idioma::Texto(107));
    QTest::keyClicks(d->txtNIF, QStringLiteral("12345678z"));
    QTest::keyClicks(d->txtNombre, QStringLiteral("acme sl"));
    d->txtSiglas->setFocus();
    QTest::keyClicks(d->txtSiglas, QStringLiteral("av"));
    d->txtViaPub->setFocus();
    // By the time the focus has moved to the street box, the abbreviation just typed has been
    // given its full name.
    EXPECT_FALSE(d->txtNomVia->text().isEmpty());
    EXPECT_EQ(cDeclarante::instancia().Siglas, QStringLiteral("AV"));

    d->txtProvin->setFocus();
    // Return in the province box opens a list to choose from, so the choice of 20 is planned
    // before the key is sent.
    modales->ElegirEnLista(QStringLiteral("20"));
    QTest::keyClick(d->txtProvin, Qt::Key_Return);
    // The picked province has to arrive in three places: the shared object, the code box and the
    // name box beside it.
    EXPECT_EQ(cDeclarante::instancia().CodProvin(), 20);
    EXPECT_EQ(d->txtProvin->text(), QStringLiteral("20"));
    EXPECT_FALSE(d->txtNombreProv->text().isEmpty());

    // Accept with the address incomplete lists the faults and stays.
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(listas.size(), 1u);
    // Codigos reads row 1 of the recorded list. Comparing the whole vector checks both that
    // nothing else is reported and that the order holds, on which the focus below depends.
    EXPECT_EQ(Codigos(listas.front()), (std::vector<int>{5, 6, 7}));
    ASSERT_EQ(pantalla<frmDeclarante_347>(), d);
    // Back from the list, the keyboard is in the box its first line names.
    EXPECT_EQ(d->window()->focusWidget(), d->txtCPost);

    // Typed without setting the focus first, going on from where the refused Aceptar has left it.
    // The postcode begins with the 20 of the province picked above.
    QTest::keyClicks(d->txtCPost, QStringLiteral("20001"));
    QTest::keyClicks(d->txtMunici, QStringLiteral("donostia"));
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(pantalla<frmDeclarante_347>(), nullptr);
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT trim(nombred) FROM TDeclarante"), "ACME SL");
    // Saved, the screen leaves the keyboard with the main window.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // After a screen closes, the focus must not stay on a widget that is gone, or the main
    // window's keys would stop working.
    EXPECT_EQ(QApplication::focusWidget()->window(), ventana.get());

    // A second declarant, so that "open" goes through the list.
    GuardarDeclarante(QStringLiteral("00000000T"), QStringLiteral("ZETA SA"));
    ventana->ejecutar(ComandoMenu::mnuAbrDec);
    auto* lista = pantalla<frmListaDeclarantes_347>();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->lsvDeclarantes->topLevelItemCount(), 2);
    // Ordered by NIF: ours is the second row.
    QTest::keyClick(lista->lsvDeclarantes, Qt::Key_Down);
    // The NIF stands in column 2. The list opens on its first row, 00000000T, so one Down reaches
    // 12345678Z.
    ASSERT_EQ(lista->lsvDeclarantes->currentItem()->text(2), QStringLiteral("12345678Z"));
    QTest::keyClick(lista->lsvDeclarantes, Qt::Key_Return);
    auto* declaraciones = pantalla<frmDeclaraciones_347>();
    // If another window came up in its place, such as an error report, its name is printed with
    // the failure.
    ASSERT_NE(declaraciones, nullptr) << (otras.empty() ? "" : otras.front().toStdString());
    EXPECT_EQ(declaraciones->txtNIF->text(), QStringLiteral("12345678Z"));
    EXPECT_EQ(declaraciones->txtNombre->text(), QStringLiteral("ACME SL"));
    // Procedencia 1 records that the declarations were reached from the list; the return to the
    // list further down goes with it.
    EXPECT_EQ(cListaDeclaraciones::instancia().Procedencia, 1);

    // Closing goes back to the list, with the declarant's row selected.
    QTest::mouseClick(declaraciones->cmdCerrar, Qt::LeftButton);
    // Fetched anew, since the list went away when the declarations opened.
    lista = pantalla<frmListaDeclarantes_347>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->lsvDeclarantes->currentItem()->text(2), QStringLiteral("12345678Z"));
}

// Each box of the declarant and presenter screens takes as many characters
// as its field holds in the declarants file, whatever its neighbours hold,
// and a box never cuts what it already shows: a phone of seven digits after
// a prefix of three stays whole.
TEST_F(Pantallas, PersonBoxesTakeWhatTheirFieldsHold)
{
    // Looks up a field's width by name in the layout table of the declarants file, so the limits
    // tested are the file's own and not copies kept here. A misspelt name fails the test at once
    // and yields 0.
    const auto ancho = [](std::string_view nombre) {
        for (const auto& campo : tesmarn::disenos::CamposFicheroDeclarantes)
            if (campo.nombre == nombre)
                return campo.ancho;
        ADD_FAILURE() << nombre;
        return 0;
    };
    for (ComandoMenu menu : {ComandoMenu::mnuNueDec, ComandoMenu::mnuPresentador}) {
        SCOPED_TRACE(NombreComando(menu));
        ventana->ejecutar(menu);
        // pantalla<>() returns null for a screen that is not open, so trying one class and then
        // the other finds the one this menu command opened.
        declarantes::FormularioPersona* p = pantalla<frmDeclarante_347>();
        if (!p)
            p = pantalla<frmPresentador_347>();
        ASSERT_NE(p, nullptr);
        // Pairs each box with the name of its field and a character that the box accepts, a digit
        // for the numeric ones. A rejected character would leave the box short and look like a
        // wrong limit.
        const struct
        {
            QLineEdit* caja;
            std::string_view campo;
            char tecla;
        } cajas[] = {
            {p->txtTelPre, "Prefijo", '9'},   {p->txtTelNum, "Telefono", '1'},  {p->txtPrePdc, "PrefijoPD", '9'},
            {p->txtTelPdc, "TelefonoPD", '1'}, {p->txtNIF, "NIF", 'A'},         {p->txtNombre, "Nombre", 'A'},
            {p->txtViaPub, "Domicilio", 'A'},  {p->txtNumero, "Numero", '1'},   {p->txtLetra, "Letra", 'A'},
            {p->txtEscalera, "Escalera", 'A'}, {p->txtPiso, "Piso", 'A'},       {p->txtMano, "Mano", 'A'},
            {p->txtMunici, "Municipio", 'A'},  {p->txtNomPdc, "NombrePD", 'A'},
        };
        for (const auto& c : cajas) {
            SCOPED_TRACE(std::string(c.campo));
            c.caja->setFocus();
            // What the box already shows is replaced, so the length measured below comes from
            // typed characters alone.
            c.caja->selectAll();
            // Types two characters more than the field holds: for a width of 3, five are typed and
            // three must remain. Checking for equality catches a box that stops too early as well
            // as one that takes too much.
            QTest::keyClicks(c.caja, QString(ancho(c.campo) + 2, QLatin1Char(c.tecla)));
            EXPECT_EQ(c.caja->text().size(), ancho(c.campo));
        }
        // Back in a full phone box after its full prefix, and the other way.
        for (QLineEdit* c : {p->txtTelNum, p->txtTelPre, p->txtTelPdc, p->txtPrePdc}) {
            SCOPED_TRACE(c->objectName().toStdString());
            const QString antes = c->text();
            // Merely entering a box must not shorten its text, even when its neighbour is full.
            // The prefix and number of both phones are visited for that.
            c->setFocus();
            EXPECT_EQ(c->text(), antes);
        }
        // The cast makes both branches the same type, so the reference binds to the live shared
        // object, not to a converted copy.
        const declarantes::Persona& registro = qobject_cast<frmDeclarante_347*>(p)
                                                   ? static_cast<declarantes::Persona&>(cDeclarante::instancia())
                                                   : cPresentador::instancia();
        // Seven digits typed as 1 and three typed as 9: the object holds what the boxes show, with
        // neither part cut because of the other.
        EXPECT_EQ(registro.Telefono.toStdString(), "1111111");
        EXPECT_EQ(registro.Prefijo, 999);

        // The province's name is shown whole.
        p->txtProvin->setFocus();
        // Province 38 is picked for its long name, which must reach the name box without being
        // cut.
        modales->ElegirEnLista(QStringLiteral("38"));
        QTest::keyClick(p->txtProvin, Qt::Key_Return);
        EXPECT_EQ(p->txtNombreProv->text().toStdString(), "SANTA CRUZ DE TENERIFE");

        // The boxes were changed, so Cancelar asks; the yes closes the screen and lets the second
        // menu command open its own.
        modales->ResponderMensaje(true);
        QTest::mouseClick(p->cmdCancelar, Qt::LeftButton);
        ASSERT_EQ(pantalla<frmDeclarante_347>(), nullptr);
        ASSERT_EQ(pantalla<frmPresentador_347>(), nullptr);
    }
}

// Deletes one of two declarants, so that the list still has a row afterwards and can be seen to
// stay open with it.
TEST_F(Pantallas, DeclarantDeletedFromTheListAfterConfirmation)
{
    GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    GuardarDeclarante(QStringLiteral("00000000T"), QStringLiteral("ZETA SA"));
    ventana->ejecutar(ComandoMenu::mnuEliDec);
    auto* lista = pantalla<frmListaDeclarantes_347>();
    ASSERT_NE(lista, nullptr);
    // The same list screen serves opening and deleting. Its title tells which, and text 167 is the
    // one for deleting.
    EXPECT_EQ(lista->lblTitDeclte->text(), Idioma::Texto(167));
    // Rows are ordered by NIF, so row 0 is 00000000T and row 1 is ACME, although ACME was stored
    // first.
    lista->lsvDeclarantes->setCurrentItem(lista->lsvDeclarantes->topLevelItem(1));
    modales->ResponderMensaje(true, &mensaje);
    QTest::mouseClick(lista->cmdAceptar, Qt::LeftButton);
    // The question names the NIF and the name of the row, so a user sees which declarant is about
    // to go.
    EXPECT_EQ(mensaje, Idioma::Texto(312) + QStringLiteral(" 12345678Z - ACME SL ") + Idioma::Texto(313));
    ASSERT_EQ(pantalla<frmListaDeclarantes_347>(), lista);
    ASSERT_EQ(lista->lsvDeclarantes->topLevelItemCount(), 1);
    // Column 0 shows the declarant's key padded with zeros to four digits, so key 2 is shown as
    // 0002. The expected value is built from the key still stored, which ties the remaining row to
    // the surviving record.
    EXPECT_EQ(lista->lsvDeclarantes->topLevelItem(0)->text(0), QStringLiteral("%1").arg(
        QString::fromStdString(layout->valor(RutaMdbMod, "SELECT coddec FROM TDeclarante")).toInt(), 4, 10,
        QLatin1Char('0')));
}

// The declarant list's title bar says what the list is open for, as its
// title does, in either language.
TEST_F(Pantallas, TheDeclarantListsTitleBarSaysWhetherItOpensOrDeletes)
{
    // Two declarants are stored because with a single one the open command may not need the list.
    GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    GuardarDeclarante(QStringLiteral("00000000T"), QStringLiteral("ZETA SA"));
    struct Caso
    {
        // Both commands are tried in both languages, since title bar and heading are checked
        // against the same text number.
        const char* name;
        ComandoMenu menu;
        std::int32_t offset;
        int texto;
    };
    const Caso casos[] = {
        {"open, Spanish", ComandoMenu::mnuAbrDec, 0, 104},
        {"delete, Spanish", ComandoMenu::mnuEliDec, 0, 167},
        {"open, Basque", ComandoMenu::mnuAbrDec, 10000, 104},
        {"delete, Basque", ComandoMenu::mnuEliDec, 10000, 167},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        ventana->ejecutar(c.menu);
        auto* lista = pantalla<frmListaDeclarantes_347>();
        ASSERT_NE(lista, nullptr);
        // The main window places a screen inside an MDI subwindow, and the title bar belongs to
        // that frame, not to the screen itself.
        auto* marco = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(marco->windowTitle().toStdString(), Idioma::Texto(c.texto).toStdString());
        EXPECT_EQ(lista->lblTitDeclte->text(), Idioma::Texto(c.texto));
        QTest::mouseClick(lista->cmdCancelar, Qt::LeftButton);
        // The list has to be gone before the next command, or pantalla<>() could return the old
        // one with its old title.
        ASSERT_EQ(pantalla<frmListaDeclarantes_347>(), nullptr);
    }
    OffsetIdioma = 0;
}

// The copy face left to edit the declarant comes back as it was left: the
// year typed, and the declaration it copies.
TEST_F(Pantallas, TheCopyFaceKeepsItsYearAndItsSourceWhileTheDeclarantIsEdited)
{
    // Filled by the callback registered below with the year of the declaration being opened; 0
    // means that nothing was opened.
    std::int32_t copiada = 0;
    // Takes the place of the parties screen, so that accepting the copy ends in this callback and
    // the year can be read at the moment that screen would load.
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347,
                               [&copiada] { copiada = cListaDeclaraciones::instancia().Ejercicio; });
    auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    // The source of the copy holds one party and the 2016 declaration holds none. That difference
    // shows at the end which of the two was copied.
    const qint32 de2013 = GuardarDeclaracion(d.CODDEC, 2013);
    GuardarDeclarado(de2013, QStringLiteral("B95000000"));
    GuardarDeclaracion(d.CODDEC, 2016);
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    s->lsvDeclaraciones->setFocus();
    // Home selects the earliest year, so the source is not the most recent declaration, which a
    // forgotten selection might fall back to.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Home);
    ASSERT_EQ(s->FilaSeleccionada()->text(2), QStringLiteral("2013"));
    QTest::mouseClick(s->cmdCopiar, Qt::LeftButton);
    ASSERT_TRUE(s->frmNue->isVisible());
    s->txtNueEje->selectAll();
    // With 2013 and 2016 stored the face proposes 2017. Typing 2015 makes a year that was kept
    // distinguishable from one proposed afresh.
    QTest::keyClicks(s->txtNueEje, QStringLiteral("2015"));

    QTest::mouseClick(s->cmdDeclarante, Qt::LeftButton);
    auto* declarante = pantalla<frmDeclarante_347>();
    ASSERT_NE(declarante, nullptr);
    // Nothing was changed on the declarant, so this closes without a question and leads back to
    // the declarations.
    QTest::mouseClick(declarante->cmdCancelar, Qt::LeftButton);
    s = pantalla<frmDeclaraciones_347>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->frmNue->isVisible());
    EXPECT_FALSE(s->fraLista->isVisible());
    EXPECT_EQ(s->txtNueEje->text(), QStringLiteral("2015"));
    // The focus may arrive a little after the screen is shown, so it is waited for and not read at
    // once.
    EXPECT_TRUE(Esperar([s] { return QApplication::focusWidget() == s->txtNueEje; }))
        << "the keyboard is back in the year";

    // Accepts without choosing a source again; the copy depends on what the screen remembered
    // across the detour.
    QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(copiada, 2015);
    // One party from 2013 and its copy make two. Had 2016 been taken as the source, the count
    // would have stayed at one.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM tOperadores"), "2") << "2013 was copied, party and all";
}

// The parties screen reads the year and currency from the shared object while it loads, so they
// must be set before it opens. The callback captures them at that moment; a check made afterwards
// alone would miss a late assignment.
TEST_F(Pantallas, OpeningADeclarationGivesItsYearAndCurrencyToTheLists)
{
    struct Vista
    {
        // Starts at -1, which no declaration has as its year, so a callback that never ran is told
        // apart from one that saw wrong data.
        std::int32_t ejercicio = -1;
        QString moneda;
    } vista;
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [&vista] {
        vista = {cGeneral::instancia().EjercicioDeclaracion(), cGeneral::instancia().MonedaDeclaracion()};
    });
    auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    GuardarDeclaracion(d.CODDEC, 2013);
    GuardarDeclaracion(d.CODDEC, 2016);
    // Removes any year already held by the shared object, so that the values seen later can come
    // from nowhere but the opening.
    cGeneral::instancia().CerrarDeclaracion();
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    QTreeWidgetItem* fila = nullptr;
    // The row is looked up by its year in column 2, so the test does not depend on the list's
    // order.
    for (int k = 0; k < s->lsvDeclaraciones->topLevelItemCount(); ++k) {
        if (s->lsvDeclaraciones->topLevelItem(k)->text(2) == QStringLiteral("2013"))
            fila = s->lsvDeclaraciones->topLevelItem(k);
    }
    ASSERT_NE(fila, nullptr);
    // Item views take mouse input on their viewport, and visualItemRect gives positions in the
    // viewport's coordinates. The click therefore goes there and not to the tree widget itself.
    QTest::mouseClick(s->lsvDeclaraciones->viewport(), Qt::LeftButton, {},
                      s->lsvDeclaraciones->visualItemRect(fila).center());
    ASSERT_EQ(s->FilaSeleccionada(), fila);
    QTest::mouseClick(s->cmdAbrirD, Qt::LeftButton);
    // The parties screen finds the year and currency as it loads.
    EXPECT_EQ(vista.ejercicio, 2013);
    // E is the currency GuardarDeclaracion stores when the test names none.
    EXPECT_EQ(vista.moneda, QStringLiteral("E"));
    EXPECT_EQ(cGeneral::instancia().EjercicioDeclaracion(), 2013);
    // Closes the declaration again, so that its year and currency do not reach the next test
    // through the shared object.
    cGeneral::instancia().CerrarDeclaracion();
}

// The declarations screen opens with the keyboard where work starts: in the
// list, or on Crear while there is nothing to list; never in the read-only
// NIF box.
TEST_F(Pantallas, DeclarationsScreenOpensWithTheKeyboardOnItsWork)
{
    // The declarant has no declarations yet, which is the first of the two situations: an empty
    // list and the focus on Crear.
    auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    // Waits until some widget has the focus. The check below dereferences it to name it in a
    // failure.
    ASSERT_TRUE(Esperar([] { return QApplication::focusWidget() != nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), s->cmdCrear) << QApplication::focusWidget()->objectName().toStdString();
    QTest::mouseClick(s->cmdCerrar, Qt::LeftButton);
    ASSERT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);

    GuardarDeclaracion(d.CODDEC, 2016);
    // The key is still in the shared object. The mode and the data are set up again before the
    // screen opens for the second time, now with one row to list.
    d.Modo = 1;
    d.InicializaDatos();
    s = abrir();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), s->lsvDeclaraciones);
}

// Back from a declaration's parties its row is highlighted; arrow keys move
// that highlight, a screen reader hears the year, and the commands act on
// the highlighted row, whether pressed, clicked or called by their letter.
TEST_F(Pantallas, ArrowKeysMoveTheHighlightTheCommandsActOn)
{
    const TeclasDelPrograma teclas; // the screens' Alt letters
    std::int32_t abierto = 0;
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347,
                               [&abierto] { abierto = cListaDeclaraciones::instancia().Ejercicio; });
    auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    // Three years give the highlight room to move both ways. The key of the earliest is kept, to
    // return from that declaration.
    const qint32 de2010 = GuardarDeclaracion(d.CODDEC, 2010);
    GuardarDeclaracion(d.CODDEC, 2013);
    GuardarDeclaracion(d.CODDEC, 2016);
    // The one row that is both highlighted and current, as a year.
    const auto resaltado = [](const frmDeclaraciones_347& s) {
        // Compares three ideas of the chosen row: the selection drawn on screen, the row the
        // commands use and the row that has the keyboard. It returns the year when they agree and
        // a description when they do not, so a failing comparison prints the reason.
        const auto filas = s.lsvDeclaraciones->selectedItems();
        if (filas.size() != 1 || s.FilaSeleccionada() != filas.front()
            || s.lsvDeclaraciones->currentItem() != filas.front())
            return QStringLiteral("highlight %1 rows, acted on %2")
                .arg(filas.size())
                .arg(s.FilaSeleccionada() ? s.FilaSeleccionada()->text(2) : QStringLiteral("none"))
                .toStdString();
        return filas.front()->text(2).toStdString();
    };
    // Imitates coming back from the 2010 declaration: its key is the last one opened, no
    // declaration is open any more, and the list is shown again. The focus is checked here because
    // both uses depend on the arrow keys reaching the list.
    const auto deVuelta = [&] {
        cListaDeclaraciones::instancia().CodDecla = de2010;
        cGeneral::instancia().CerrarDeclaracion();
        auto* s = abrir();
        EXPECT_EQ(QApplication::focusWidget(), s ? s->lsvDeclaraciones : nullptr)
            << "the list has the keyboard, not "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // May be null; the callers assert on it.
        return s;
    };

    auto* s = deVuelta();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(resaltado(*s), "2010");
    // From the row of 2010, one Down must give 2013, so the keys move on from the highlighted row
    // and do not start at the top afresh.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Down);
    EXPECT_EQ(resaltado(*s), "2013");
    // Asks for the interface a screen reader would use. Its focusChild is the item read aloud
    // after an arrow key.
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(s->lsvDeclaraciones);
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(lista->focusChild(), nullptr);
    EXPECT_EQ(lista->focusChild()->text(QAccessible::Name).toStdString(), "2013") << "the row is read by its year";
    // Down and then Up returns to 2013, which shows that the highlight follows in both directions.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Down);
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Up);
    EXPECT_EQ(resaltado(*s), "2013");
    // The marks for the Alt letters are added shortly after the screen is shown, so the test waits
    // for one before reading the letter.
    ASSERT_TRUE(Esperar([s] { return s->cmdAbrirD->text().contains(u'&'); }));
    // The letter is the character after the ampersand in the caption. Taking it from there avoids
    // fixing one letter, as it depends on how letters were given out on this screen.
    const QChar letra = s->cmdAbrirD->text().at(s->cmdAbrirD->text().indexOf(u'&') + 1).toUpper();
    // Sent to the list, which has the focus, and not to the button: the letter must work from
    // where the user is.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key(letra.unicode()), Qt::AltModifier);
    // A button's letter presses it a moment later, as shown pressed.
    EXPECT_TRUE(Esperar([&abierto] { return abierto != 0; }));
    EXPECT_EQ(abierto, 2013) << "Editar by its letter";

    // Eliminar names the year it deletes; declined, nothing goes.
    s = deVuelta();
    ASSERT_NE(s, nullptr);
    // End selects 2016 and Up moves to 2013, a row that is neither the first, nor the last, nor
    // the one the screen opened on.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_End);
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Up);
    ASSERT_EQ(resaltado(*s), "2013");
    modales->ResponderMensaje(false, &mensaje);
    QTest::mouseClick(s->cmdBorrarD, Qt::LeftButton);
    // The question ends with the year of the highlighted row, which shows that the command acts on
    // that row before anything is deleted.
    EXPECT_EQ(mensaje, Idioma::Texto(303) + QStringLiteral("\n") + Idioma::Texto(139) + QStringLiteral(": 2013"));
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclaraciones"), "3");
    EXPECT_EQ(resaltado(*s), "2013");
    modales->ResponderMensaje(true);
    QTest::mouseClick(s->cmdBorrarD, Qt::LeftButton);
    // Lists the remaining years in one string, so that the check covers which declaration went and
    // not just how many are left.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT group_concat(ejercicio) FROM TDeclaraciones"), "2010,2016");
}

// Takes a declarant's declarations through create, copy, open, refuse and delete on one set of
// data. Each part builds on the rows left by the part before, so the order matters: 2013 is
// stored, 2016 is created, and 2017 is copied and finally deleted.
TEST_F(Pantallas, DeclarationsCreatedCopiedOpenedAndDeleted)
{
    // What the parties screen would find on opening: the declaration's key and year, the key held
    // by the leases and by the parties, and the currency.
    struct Abierta
    {
        std::int32_t clave = -1, ejercicio = 0, arrendamientos = 0, declarados = 0;
        QString moneda;
    } abierta;
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [&abierta] {
        const auto& l = cListaDeclaraciones::instancia();
        // Filled by position, so the values have to follow the order in which the struct declares
        // its members.
        abierta = {l.CodDecla, l.Ejercicio, cArrendamiento::instancia().coddeclar,
                   cDeclarado::instancia().coddeclar, l.Moneda};
    });
    auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    const qint32 de2013 = GuardarDeclaracion(d.CODDEC, 2013);
    // One party and no lease, so that the party draft button is enabled and the lease draft button
    // is not.
    GuardarDeclarado(de2013, QStringLiteral("B95000000"));

    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->cmdAbrirD->isEnabled());
    // A euro year's row enables every command on it.
    for (QPushButton* b : {s->cmdAbrirD, s->cmdBorrarD, s->cmdCopiar, s->cmdImprimir, s->cmdImpBorradorDeclarados,
                           s->cmdTTSin, s->cmdTTCon})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(s->cmdImpBorradorArrendamientos->isEnabled()) << "no leases";
    QTest::mouseClick(s->cmdCrear, Qt::LeftButton);
    EXPECT_TRUE(s->frmNue->isVisible());
    EXPECT_FALSE(s->fraLista->isVisible());
    // The proposal is the year after the latest one declared, here 2013 + 1.
    EXPECT_EQ(s->txtNueEje->text(), QStringLiteral("2014"));
    // Selecting the text first makes the typed year replace the proposal and not join it.
    s->txtNueEje->selectAll();
    QTest::keyClicks(s->txtNueEje, QStringLiteral("2016"));
    QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(abierta.ejercicio, 2016);
    EXPECT_EQ(abierta.moneda, QStringLiteral("E"));
    // A key above the one for 2013 shows that a new record was opened and not the existing one.
    EXPECT_GT(abierta.clave, de2013);
    // The leases and parties objects must point to the same declaration. With a stale key they
    // would show or store rows under another year.
    EXPECT_EQ(abierta.arrendamientos, abierta.clave);
    EXPECT_EQ(abierta.declarados, abierta.clave);
    EXPECT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);

    // Back on the list the new declaration is selected.
    s = abrir();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->lsvDeclaraciones->topLevelItemCount(), 2);
    // Column 2 holds the year. The selection follows the declaration opened last, which here is
    // the one just created.
    EXPECT_EQ(s->FilaSeleccionada()->text(2), QStringLiteral("2016"));

    // Copy of 2013 to the proposed year.
    s->lsvDeclaraciones->setCurrentItem(s->lsvDeclaraciones->topLevelItem(0));
    // Row 0 is 2013, the one with a party to copy.
    QTest::mouseClick(s->cmdCopiar, Qt::LeftButton);
    // The proposal follows the latest year declared, 2016 + 1, and not the year being copied,
    // which would give 2014.
    EXPECT_EQ(s->txtNueEje->text(), QStringLiteral("2017"));
    QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(abierta.ejercicio, 2017);
    // The party of 2013 and its copy in 2017; the declaration created for 2016 has none.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM tOperadores"), "2");

    // Arrow keys then Enter open the row's own year.
    s = abrir();
    ASSERT_NE(s, nullptr);
    s->lsvDeclaraciones->setFocus();
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Home);
    // Return on a row opens that row's own declaration, although 2017 was the last one opened.
    QTest::keyClick(s->lsvDeclaraciones, Qt::Key_Return);
    EXPECT_EQ(abierta.clave, de2013);
    EXPECT_EQ(abierta.ejercicio, 2013);

    // A year already declared is refused and the face stays.
    s = abrir();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->cmdCrear, Qt::LeftButton);
    s->txtNueEje->selectAll();
    QTest::keyClicks(s->txtNueEje, QStringLiteral("2013"));
    QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
    // The refusal comes as one fault list, and the year box stays on show so that the year can be
    // corrected.
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(Codigos(listas.front()), (std::vector<int>{15}));
    EXPECT_TRUE(s->frmNue->isVisible());
    QTest::mouseClick(s->cmdCancelar, Qt::LeftButton);
    EXPECT_TRUE(s->fraLista->isVisible());

    // Delete after confirmation.
    s->lsvDeclaraciones->setCurrentItem(s->lsvDeclaraciones->topLevelItem(2));
    // Row 2 is 2017, the copy made above. The message checked below confirms this by its year.
    modales->ResponderMensaje(true, &mensaje);
    QTest::mouseClick(s->cmdBorrarD, Qt::LeftButton);
    EXPECT_EQ(mensaje, Idioma::Texto(303) + QStringLiteral("\n") + Idioma::Texto(139) + QStringLiteral(": 2017"));
    EXPECT_EQ(s->lsvDeclaraciones->topLevelItemCount(), 2);
    // The copied party went with its declaration, and the one belonging to 2013 was left alone.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM tOperadores"), "1");
}

} // namespace

namespace {

// Opens a declarant from the menu of recent ones, edits it from its declarations screen and
// returns. Two declarants are stored so that taking the other one's NIF can be refused.
TEST_F(Pantallas, RecentDeclarantOpensItsDeclarationsAndItIsEditedThere)
{
    GuardarDeclarante(QStringLiteral("87654321X"), QStringLiteral("ZETA SA"));
    const qint32 clave = GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    // The records were stored without going through the window, so the menus are brought up to
    // date before their recent entries are read.
    MenusPorEstado::HabilitarMenu();
    QAction* reciente = ventana->elemento(QStringLiteral("mnuD1"));
    ASSERT_TRUE(reciente->isVisible());
    // The menu entry carries the declarant's key in its Tag property. The one stored last is
    // expected in the first place.
    EXPECT_EQ(reciente->property("Tag").toInt(), clave);
    ventana->ejecutar(ComandoMenu::mnuD1);
    auto* s = pantalla<frmDeclaraciones_347>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtNIF->text(), QStringLiteral("12345678Z"));
    EXPECT_FALSE(ventana->elemento(QStringLiteral("mnuNueDec"))->isEnabled()) << "menus wait while a screen is open";

    QTest::mouseClick(s->cmdDeclarante, Qt::LeftButton);
    auto* d = pantalla<frmDeclarante_347>();
    ASSERT_NE(d, nullptr);
    // Text 135 heads the screen when a stored declarant is edited; a new one has text 107.
    EXPECT_EQ(d->labelAlta->text(), Idioma::Texto(135));
    // Another declarant's NIF is refused when editing too.
    d->txtNIF->clear();
    QTest::keyClicks(d->txtNIF, QStringLiteral("87654321x"));
    // The stored record came with just a NIF and a name. The address parts are completed here, so
    // that the duplicate NIF is the one fault left to report.
    QTest::keyClicks(d->txtMunici, QStringLiteral("bilbao"));
    d->txtSiglas->setFocus();
    QTest::keyClicks(d->txtSiglas, QStringLiteral("cl"));
    d->txtViaPub->setFocus();
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(listas.size(), 1u);
    // Comparing the whole list shows that code 8 is reported and nothing else.
    EXPECT_EQ(Codigos(listas.front()), (std::vector<int>{8}));
    d->txtNombre->clear();
    QTest::keyClicks(d->txtNombre, QStringLiteral("acme nueva sl"));
    d->txtNIF->clear();
    // Its own NIF typed again is accepted, so the search for duplicates does not count the record
    // being edited.
    QTest::keyClicks(d->txtNIF, QStringLiteral("12345678z"));
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    s = pantalla<frmDeclaraciones_347>();
    ASSERT_NE(s, nullptr) << "back on the declarations";
    // The declarations screen shows the name as it was saved, not the one it had when first
    // opened.
    EXPECT_EQ(s->txtNombre->text(), QStringLiteral("ACME NUEVA SL"));
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclarante WHERE trim(nombred) = 'ACME NUEVA SL'"), "1");

    // Closing from a recent entry gives the menus back.
    QTest::mouseClick(s->cmdCerrar, Qt::LeftButton);
    EXPECT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);
    // The menus were disabled while the screen was open and must be usable once it has closed.
    EXPECT_TRUE(ventana->elemento(QStringLiteral("mnuNueDec"))->isEnabled());
    // Closing keeps the key of the last declarant but empties its data, so code that runs later
    // cannot rely on the name still being there.
    EXPECT_EQ(cDeclarante::instancia().CODDEC, clave);
    EXPECT_TRUE(cDeclarante::instancia().nombre.isEmpty());
}

} // namespace

namespace {

// A declarant with a declaration of 2013 holding one party and one lease,
// its declarations screen open.
class Borradores : public Pantallas
{
protected:
    // Runs after the parent's SetUp, since storing the records needs the databases it prepares.
    void SetUp() override
    {
        Pantallas::SetUp();
        // The chosen printer is remembered across prints; forgetting it makes each draft test
        // start without one.
        ImprimirGeneral::OlvidarImpresora();
        // Drafts are written to this folder, which has to exist first. mkpath also succeeds when
        // it is already there.
        QDir().mkpath(RutaTelematica);
        // Takes the place of opening a file with the desktop's program: the address is noted and
        // success is reported, so no viewer starts during the tests. The former hook is kept for
        // TearDown.
        previo = sys::setOpenHook([this](const QUrl& u) {
            abiertos.push_back(u);
            return true;
        });
        auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
        const qint32 declaracion = GuardarDeclaracion(d.CODDEC, 2013);
        GuardarDeclarado(declaracion, QStringLiteral("B95000000"));
        // One lease under the same declaration enables the lease draft button, as the party stored
        // above does for its own.
        CrearObjetoBiblioteca(QStringLiteral("cArrendamiento"), RutasPeticion::Mod)
            .call(QStringLiteral("GuardarArrendamiento"),
                  {RegistroArrendamiento(0, declaracion, QStringLiteral("B95000000"), QStringLiteral("LOCAL"), 1200)});
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it has to be taken out before the fixture is
        // destroyed; a later call would reach a dead object.
        sys::setOpenHook(previo);
        Pantallas::TearDown();
    }

    // The hook in force before SetUp, put back by TearDown.
    sys::OpenHook previo;
    // The addresses handed to the hook, in order. Its size tells how many times a file was opened.
    std::vector<QUrl> abiertos;
};

// Runs the party draft and the lease draft through the same steps: write the file, tell where it
// is, and open it just when the answer is yes.
TEST_F(Borradores, DraftWrittenToAFileSaysWhereAndOpensItOnlyWhenAsked)
{
    const struct
    {
        const char* name;
        // A pointer to a member names a button without a screen, so the table can be written
        // before any screen exists; it is resolved against the open one with ->* further down.
        QPushButton* frmDeclaraciones_347::*boton;
        const char* fichero;
    } casos[] = {
        {"party drafts", &frmDeclaraciones_347::cmdImpBorradorDeclarados, "347_BorradorDeclarados_2013.pdf"},
        {"lease drafts", &frmDeclaraciones_347::cmdImpBorradorArrendamientos, "347_BorradorArrendamientos_2013.pdf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        abiertos.clear();
        auto* s = abrir();
        ASSERT_NE(s, nullptr);
        QPushButton* boton = s->*c.boton;
        ASSERT_TRUE(boton->isEnabled());
        const QString pdf = QDir(RutaTelematica).filePath(QLatin1String(c.fichero));
        // The message is a sentence, the path on the next line in the platform's own form, a blank
        // line and then the question whether to open the file.
        const QString esperado = Idioma::Texto(413) + QLatin1Char('\n') + QDir::toNativeSeparators(pdf)
                                 + QStringLiteral("\n\n") + Idioma::Texto(414);

        // Emptied before each click, so that a text left by the previous one cannot pass for a new
        // message.
        mensaje.clear();
        modales->ResponderMensaje(true, &mensaje);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(mensaje, esperado);
        ASSERT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(abiertos.front(), QUrl::fromLocalFile(pdf));

        // The same file written again is told again; declining opens nothing.
        mensaje.clear();
        modales->ResponderMensaje(false, &mensaje);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_EQ(mensaje, esperado);
        // Still the one address from the accepted question: the second draft was written and told,
        // but not opened.
        EXPECT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(pantalla<frmDeclaraciones_347>(), s) << "the screen stays";
        // Any other modal window, such as an error report, would be listed here by name.
        EXPECT_TRUE(otras.empty()) << (otras.empty() ? "" : otras.front().toStdString());
    }
}

// A draft shows the wait cursor from its start to its end, also between the
// library's statements, each of which takes and gives back its own; nothing
// is left held after it.
TEST_F(Borradores, TheWaitCursorStaysForAWholeDraft)
{
    for (QPushButton* frmDeclaraciones_347::*boton :
         {&frmDeclaraciones_347::cmdImpBorradorDeclarados, &frmDeclaraciones_347::cmdImpBorradorArrendamientos}) {
        auto* s = abrir();
        ASSERT_NE(s, nullptr);
        // Created just before the click, so that its samples cover the drawing of the draft and
        // little else.
        MuestrasCursor muestras;
        // A no to the question whether to open the finished file; without a planned answer the
        // recorder would take the box as a notice.
        modales->ResponderMensaje(false);
        QTest::mouseClick(s->*boton, Qt::LeftButton);
        // At least one sample must show the wait cursor. Without this check, the absence of arrows
        // would also hold if no sample had been taken.
        EXPECT_GT(muestras.esperas(), 0);
        EXPECT_EQ(muestras.flechas(), 0);
        EXPECT_FALSE(ui::isBusyCursor());
        // Levels are counted as well as the cursor's look, because a level left over would bring
        // the wait cursor back or keep it at some later time.
        EXPECT_EQ(ui::cursorLevelsHeld(), 0);
    }
}

// A party draft whose PDF file the system refuses is told at the screen's
// error boundary as a print failure that names the file and the reason, in
// the program's language, never as an error report for the developer nor as
// a file saved: the whole file of an earlier draft stays as it was and
// nothing is left beside it. On a full disk (files cannot grow past some
// kilobytes, the superuser held to it too) and in a folder the user may not
// write (run as a user without privileges).
TEST_F(Borradores, ADraftTheSystemRefusesIsToldWithItsReasonAndTheEarlierFileStays)
{
    // The first draft is written without any obstacle and becomes the earlier file that the
    // refused ones must leave untouched.
    const QString pdf = QDir(RutaTelematica).filePath(QStringLiteral("347_BorradorDeclarados_2013.pdf"));
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    modales->ResponderMensaje(false);
    QTest::mouseClick(s->cmdImpBorradorDeclarados, Qt::LeftButton);
    const QByteArray antes = ContenidoFichero(pdf);
    // A PDF ends with this marker, so its presence shows that the baseline is a complete file.
    ASSERT_TRUE(antes.trimmed().endsWith("%%EOF"));
    const auto& tabla = TablaCadenas::instancia();
    for (const RechazoPdf& c : kRechazosPdf) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        // Builds the expected message in three lines: the failure, the file and the reason. A
        // folder without write permission has a text of its own, and the full disk puts the
        // system's wording for EFBIG in place of %1.
        const QString esperado = tabla.texto(c.offset + 620) + QLatin1Char('\n') + QDir::toNativeSeparators(pdf)
                                 + QLatin1Char('\n')
                                 + (c.soloLectura ? tabla.texto(c.offset + 425)
                                                  : tabla.texto(c.offset + 427).replace(QStringLiteral("%1"),
                                                                                         qt_error_string(EFBIG)));
        // One message box, titled as a print failure, and no other window.
        const auto dicho = [&] {
            // A recorder of its own for this one click, so that windows, messages and titles hold
            // nothing from earlier steps and can be compared as whole lists.
            Modales respuesta(Modales::Aceptar);
            QTest::mouseClick(s->cmdImpBorradorDeclarados, Qt::LeftButton);
            const bool bien = respuesta.ventanas == QStringList{QStringLiteral("frmMsgBox_347")}
                              && respuesta.mensajes == QStringList{esperado}
                              && respuesta.titulos == QStringList{tabla.texto(c.offset + 173)};
            if (!bien)
                ADD_FAILURE() << respuesta.ventanas.join(u' ').toStdString() << ": "
                              << respuesta.mensajes.join(QStringLiteral(" | ")).toStdString();
            // Returned as well as reported, because the check may run through asOrdinaryUser,
            // whose caller looks at the result.
            return bien;
        };
        if (!c.soloLectura) {
            // Files may grow to half the size of the earlier draft, so writing fails part of the
            // way and not at the start. The limit lasts until the end of this block and is gone
            // before the files are examined.
            DiscoLleno lleno(antes.size() / 2);
            // Asserted first: if the limit could not be set, the draft would succeed and the
            // failure would point to the wrong cause.
            ASSERT_TRUE(lleno.puesto());
            EXPECT_TRUE(dicho());
        } else {
            // Closes the database handles kept open so far before the draft is run as another
            // user, so that none of them is carried over from the present one.
            dao::closeCachedHandles();
            // The ordinary user is let into the folders the program works in, so that the one
            // refusal met is that of the draft's folder.
            for (const QString& carpeta : {layout->dir.path(), layout->programa, QString(RutaTablas), layout->personal})
                openToOrdinaryUser(QFile::encodeName(carpeta).constData());
            // In Qt's permission flags each hexadecimal digit stands for one class of user, with 4
            // to read, 2 to write and 1 to execute. 0x5555 leaves reading and entering the folder
            // but no writing, so no file can be created in it.
            ASSERT_TRUE(QFile::setPermissions(RutaTelematica, QFileDevice::Permissions(0x5555)));
            EXPECT_TRUE(asOrdinaryUser(dicho));
            // Gives writing back to the owner and the current user, 7 being 4 + 2 + 1, so that
            // later steps and the removal of the folder work again.
            QFile::setPermissions(RutaTelematica, QFileDevice::Permissions(0x7755));
        }
        // Given the path and the earlier bytes, checks that the old draft is unchanged and that no
        // partial file lies beside it.
        QuedaSoloElAnterior(pdf, antes);
        EXPECT_TRUE(abiertos.empty());
        EXPECT_EQ(pantalla<frmDeclaraciones_347>(), s) << "the screen stays";
    }
    OffsetIdioma = 0;
}

// The question about opening the file makes sense just for a PDF, so with another kind of surface
// it must not be asked. The surface factory is replaced for the one click and put back directly
// after it.
TEST_F(Borradores, DraftSentToAPrinterIsNotToldAsAFile)
{
    // A surface that is no PDF file: what a printer chosen in the print
    // dialog gives.
    const auto fabrica = ImprimirGeneral::FijarFabricaSuperficie(
        [](const QString&) { return std::make_unique<printer::Printer>(std::make_unique<printer::RecorderBackend>(
                                 std::make_shared<printer::Recording>())); });
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    // Were the question asked, it would be declined.
    modales->ResponderMensaje(false);
    QTest::mouseClick(s->cmdImpBorradorDeclarados, Qt::LeftButton);
    // The factory is shared by the whole program, so the former one returns before the checks, and
    // a failing check cannot leave the replacement in force.
    ImprimirGeneral::FijarFabricaSuperficie(fabrica);
    asentar();
    // The answer planned above is still waiting, which is how the test knows that no question used
    // it up.
    EXPECT_EQ(modales->pendientes(), 1u) << "no question was asked";
    EXPECT_TRUE(abiertos.empty());
}

// Every column of the declarations list is wide enough for its title and its
// values, and each title stands over its own column inside the list, in both
// languages and with the scroll-bar room of ten or more declarations.
// The declarants list as the declarations list: keys move the highlight and
// Enter acts on the highlighted declarant, read out by its NIF.
TEST_F(Pantallas, DeclarantListArrowKeysMoveTheHighlightEnterActsOn)
{
    // Stored in NIF order, so that rows 0, 1 and 2 follow this list. Each name contains its NIF,
    // which makes a wrong row easy to recognise.
    for (const char* nif : {"00000000T", "12345678Z", "87654321X"})
        GuardarDeclarante(QLatin1String(nif), QStringLiteral("NOMBRE ") + QLatin1String(nif));
    // Opened for deleting, where Enter asks about the declarant by name. The question then tells
    // which row Enter acted on.
    ventana->ejecutar(ComandoMenu::mnuEliDec);
    auto* s = pantalla<frmListaDeclarantes_347>();
    ASSERT_NE(s, nullptr);
    auto* lista = s->lsvDeclarantes;
    ASSERT_EQ(QApplication::focusWidget(), lista);
    // Down, Down, Up goes through rows 1 and 2 and back to row 1, the declarant 12345678Z.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Up);
    const auto filas = lista->selectedItems();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas.front()->text(2).toStdString(), "12345678Z");
    // The highlighted row and the row with the keyboard have to be the same one, or Enter could
    // act on a declarant the user does not see marked.
    EXPECT_EQ(lista->currentItem(), filas.front());
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista);
    ASSERT_NE(accesible, nullptr);
    ASSERT_NE(accesible->focusChild(), nullptr);
    EXPECT_EQ(accesible->focusChild()->text(QAccessible::Name).toStdString(), "12345678Z");
    modales->ResponderMensaje(false, &mensaje);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("12345678Z"))) << mensaje.toStdString();
    // The question was declined, so the three records are still there.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclarante"), "3");
}

// Measures the list in pixels with the fonts actually in use: titles against their columns,
// columns against their values and the whole against its frame. Both languages are tried because
// the widths of the titles differ.
TEST_F(Pantallas, DeclarationColumnsFitTheirTitlesAndValues)
{
    const struct
    {
        const char* name;
        const char* idioma;
        // Ten rows are enough to bring up the vertical scroll bar, which takes width away from the
        // columns.
        int declaraciones;
    } casos[] = {
        {"Basque, one declaration", "E", 1},
        {"Basque, ten declarations", "E", 10},
        {"Spanish, ten declarations", "C", 10},
    };
    // Counts up through the cases to give each its own NIF: 12345671Z, 12345672Z and 12345673Z.
    // Each declarant then has exactly the declarations its case asks for.
    int declarante = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        cGeneral::instancia().setIDI(QLatin1String(c.idioma));
        auto& d = AbrirDeclarante(QStringLiteral("1234567%1Z").arg(++declarante), QStringLiteral("ACME"));
        for (int i = 0; i < c.declaraciones; ++i)
            GuardarDeclaracion(d.CODDEC, 2008 + i);
        // Forgets the declaration opened last, so that the list does not try to select one
        // belonging to the case before.
        cListaDeclaraciones::instancia().CodDecla = 0;
        auto* s = abrir();
        ASSERT_NE(s, nullptr);
        auto* lista = s->lsvDeclaraciones;
        ASSERT_EQ(lista->topLevelItemCount(), c.declaraciones);
        // Choosing the earliest year must not scroll the columns sideways.
        QTreeWidgetItem* primera = lista->topLevelItem(0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(primera).center());
        ASSERT_EQ(s->FilaSeleccionada(), primera);
        // The left edge of the columns in the coordinates of the list's parent, where the titles
        // also lie: the list's position plus the frame before its viewport.
        const int izquierdaVista = lista->x() + lista->viewport()->x();
        // QRect::right() is the last pixel inside the rectangle, left + width - 1, so comparisons
        // with another right() are exact.
        const int derechaLista = lista->geometry().right();
        // Ties each title label and the box drawn behind it to the list column they stand over.
        const struct
        {
            QLabel* titulo;
            ui::Shape* caja;
            int columna;
        } columnas[] = {{s->lblEjercicio, s->shpEjercicio, 2},
                        {s->lblDeclarados, s->shpDeclarados, 3},
                        {s->lblArrendamientos, s->shpArrendamientos, 4}};
        for (const auto& col : columnas) {
            SCOPED_TRACE(col.titulo->objectName().toStdString());
            const QRect titulo = col.titulo->geometry();
            // The text measured in the label's own font must fit in the label, or the title would
            // be cut.
            EXPECT_GE(titulo.width(), col.titulo->fontMetrics().horizontalAdvance(col.titulo->text()));
            EXPECT_EQ(col.caja->geometry(), titulo);
            // columnViewportPosition counts from the viewport's left edge, so that edge is added
            // before comparing. One pixel of difference is allowed.
            EXPECT_LE(std::abs(titulo.left() - (izquierdaVista + lista->columnViewportPosition(col.columna))), 1);
            EXPECT_LE(titulo.right(), derechaLista) << "the title runs past its list";
            EXPECT_GE(lista->columnWidth(col.columna),
                      col.titulo->fontMetrics().horizontalAdvance(col.titulo->text()));
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                QTreeWidgetItem* fila = lista->topLevelItem(i);
                const QRect celda = lista->visualItemRect(fila);
                const int derechaCelda = lista->columnViewportPosition(col.columna) + lista->columnWidth(col.columna);
                // The viewport's width leaves out the scroll bar, so with ten rows this also shows
                // that no column lies partly under it.
                EXPECT_LE(derechaCelda, lista->viewport()->width()) << "the column is cut off by the list's edge";
                EXPECT_GE(lista->columnWidth(col.columna),
                          lista->fontMetrics().horizontalAdvance(fila->text(col.columna)));
                EXPECT_FALSE(celda.isEmpty());
            }
        }
        // The leases title ends with the list; the frame holds all of it and
        // keeps clear of the buttons beside it.
        EXPECT_LE(std::abs(s->lblArrendamientos->geometry().right() - derechaLista), 1);
        EXPECT_LE(derechaLista, s->shpMarco1_3->geometry().right());
        // The frame is drawn inside fraLista, so its right edge is compared with that container's
        // width and not with its position.
        EXPECT_LE(s->shpMarco1_3->geometry().right(), s->fraLista->width());
        EXPECT_LT(s->fraLista->geometry().right(), s->cmdCrear->x());
        // The next case opens a new screen in its own language, so this one has to be closed
        // first.
        QTest::mouseClick(s->cmdCerrar, Qt::LeftButton);
        ASSERT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);
    }
}

} // namespace

namespace {

// A declaration or declarant another copy of the program deleted, or a year
// it declared, met by a command of the declarations screen (the change made
// by a second connection just before the command): the user is told in the
// program's words (never the error report), nothing is stored, no party
// screen opens, and the screen shows what is stored.
TEST_F(Pantallas, DeclarationsScreenTellsWhatAnotherCopyDeletedOrCreated)
{
    int abiertas = 0;
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [&abiertas] { ++abiertas; });
    // The helpers below capture this pointer by reference, so they act on the screen of the
    // current case and not on the one present when they were defined.
    frmDeclaraciones_347* s = nullptr;
    // Finds a row by its year, or gives null when the year is not listed.
    auto fila = [&s](const char* ejercicio) {
        for (int k = 0; k < s->lsvDeclaraciones->topLevelItemCount(); ++k) {
            if (s->lsvDeclaraciones->topLevelItem(k)->text(2) == QLatin1String(ejercicio))
                return s->lsvDeclaraciones->topLevelItem(k);
        }
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    auto elegir = [&](const char* ejercicio) {
        QTreeWidgetItem* f = fila(ejercicio);
        // A failed assertion inside a lambda leaves the lambda only; the case goes on and reports
        // its own failures after it.
        ASSERT_NE(f, nullptr) << ejercicio;
        QTest::mouseClick(s->lsvDeclaraciones->viewport(), Qt::LeftButton, {},
                          s->lsvDeclaraciones->visualItemRect(f).center());
    };
    // Opens the year face through the given command and types the year without accepting, so that
    // a case can change the database between the typing and Aceptar.
    auto nuevoAno = [&](QPushButton* orden, const char* ejercicio) {
        QTest::mouseClick(orden, Qt::LeftButton);
        s->txtNueEje->selectAll();
        QTest::keyClicks(s->txtNueEje, QLatin1String(ejercicio));
    };
    std::int32_t declarante = 0;
    // Replaces %1 by the key of the current declarant, in each place where it occurs, and runs the
    // statement through the second connection.
    auto otraCopia = [&](const QString& sql) { layout->sql(sql.arg(declarante).toUtf8().constData()); };
    const QString borrar2013 = QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecr = %1 AND ejercicio = 2013");
    struct Caso
    {
        const char* name;
        // The user's steps with the other copy's change placed among them. The change comes after
        // the screen has loaded its rows, so the screen works from data that is already out of
        // date.
        std::function<void()> orden;
        int aviso;
        const char* filas; // the years listed after; "-" the screen has closed
        int declaraciones;  // stored after
    };
    const Caso casos[] = {
        {"Abrir a declaration gone", [&] { elegir("2013"); otraCopia(borrar2013); QTest::mouseClick(s->cmdAbrirD, Qt::LeftButton); },
         788, "2016", 1},
        {"Eliminar a declaration gone",
         [&] {
             // Chosen while the row still exists; the record is deleted behind it before the
             // command is pressed.
             elegir("2013");
             otraCopia(borrar2013);
             // The confirmation is answered yes, so the notice about the missing record comes as a
             // second message.
             modales->ResponderMensaje(true);
             QTest::mouseClick(s->cmdBorrarD, Qt::LeftButton);
         },
         788, "2016", 1},
        {"Copiar a declaration gone",
         [&] {
             elegir("2013");
             nuevoAno(s->cmdCopiar, "2017");
             // The source disappears after the year has been typed, when the face has already been
             // opened for that source.
             otraCopia(borrar2013);
             QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
         },
         788, "2016", 1},
        {"Copiar to a year just created",
         [&] {
             elegir("2013");
             nuevoAno(s->cmdCopiar, "2017");
             // The other copy takes 2017 first. The new year is then expected in the list, with
             // three declarations stored and no second one for 2017.
             otraCopia(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (%1, 2017, 'E')"));
             QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
         },
         791, "2013,2016,2017", 3},
        {"Crear of a year just created",
         [&] {
             nuevoAno(s->cmdCrear, "2017");
             otraCopia(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (%1, 2017, 'E')"));
             QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
         },
         791, "2013,2016,2017", 3},
        {"Crear for a declarant gone",
         [&] {
             nuevoAno(s->cmdCrear, "2017");
             // The declarations are deleted before their declarant, so that no row is left at any
             // moment pointing to a declarant that is gone.
             otraCopia(QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecr = %1; DELETE FROM TDeclarante WHERE coddec = %1"));
             QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
         },
         789, "-", 0},
        {"Copiar for a declarant gone",
         [&] {
             elegir("2013");
             nuevoAno(s->cmdCopiar, "2017");
             otraCopia(QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecr = %1; DELETE FROM TDeclarante WHERE coddec = %1"));
             QTest::mouseClick(s->cmdAceptar, Qt::LeftButton);
         },
         789, "-", 0},
    };
    for (const int offset : {0, 10000}) {
        OffsetIdioma = offset;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(offset));
            // The cases leave different rows behind, so each begins from empty tables, again with
            // the declarations deleted first.
            layout->sql("DELETE FROM TDeclaraciones; DELETE FROM TDeclarante;");
            auto& d = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
            declarante = d.CODDEC;
            GuardarDeclaracion(declarante, 2013);
            GuardarDeclaracion(declarante, 2016);
            abiertas = 0;
            s = abrir();
            ASSERT_NE(s, nullptr);
            modales->mensajes.clear();
            modales->ventanas.clear();
            c.orden();
            ASSERT_FALSE(modales->mensajes.isEmpty()) << modales->ventanas.join(u' ').toStdString();
            // The last message is the notice; when deleting, the confirmation question comes
            // before it.
            EXPECT_EQ(modales->mensajes.last(), TablaCadenas::instancia().texto(c.aviso + offset));
            // The notice must be the program's own, so the window that reports unexpected errors
            // may not have appeared.
            EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
            EXPECT_EQ(abiertas, 0) << "no party screen";
            EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclaraciones"), std::to_string(c.declaraciones));
            // Asked again, because the command may have closed the screen. From here on the
            // pointer is null in the cases where the declarant is gone.
            s = pantalla<frmDeclaraciones_347>();
            if (std::string_view(c.filas) == "-") {
                EXPECT_EQ(s, nullptr) << "the screen of a declarant gone closes";
                continue;
            }
            ASSERT_NE(s, nullptr);
            QStringList anos;
            // The years are joined in the order of the rows, so the check covers the order of the
            // refreshed list as well as its content.
            for (int k = 0; k < s->lsvDeclaraciones->topLevelItemCount(); ++k)
                anos << s->lsvDeclaraciones->topLevelItem(k)->text(2);
            EXPECT_EQ(anos.join(u','), QLatin1String(c.filas));
            EXPECT_TRUE(s->fraLista->isVisible()) << "back on the list";
            QTest::mouseClick(s->cmdCerrar, Qt::LeftButton);
            ASSERT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);
        }
    }
    OffsetIdioma = 0;
}

// A declarant another copy of the program deleted (a second connection,
// while the list shows it) is told gone when the list opens or deletes it,
// and leaves the list; nothing opens.
TEST_F(Pantallas, TheDeclarantListDropsADeclarantAnotherCopyDeleted)
{
    // The same loss is met once through the opening command and once through the deleting one.
    for (const ComandoMenu orden : {ComandoMenu::mnuAbrDec, ComandoMenu::mnuEliDec}) {
        SCOPED_TRACE(int(orden));
        layout->sql("DELETE FROM TDeclarante;");
        GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
        // The key is kept so that exactly this record can be deleted through SQL while the list
        // still shows it.
        const qint32 zeta = GuardarDeclarante(QStringLiteral("00000000T"), QStringLiteral("ZETA SA"));
        ventana->ejecutar(orden);
        auto* lista = pantalla<frmListaDeclarantes_347>();
        ASSERT_NE(lista, nullptr);
        QTreeWidgetItem* fila = nullptr;
        for (int k = 0; k < lista->lsvDeclarantes->topLevelItemCount(); ++k) {
            // The name stands in column 3. Searching for it picks the right row whatever the
            // list's order.
            if (lista->lsvDeclarantes->topLevelItem(k)->text(3) == QLatin1String("ZETA SA"))
                fila = lista->lsvDeclarantes->topLevelItem(k);
        }
        ASSERT_NE(fila, nullptr);
        lista->lsvDeclarantes->setCurrentItem(fila);
        // From here on the list shows a declarant that no longer exists, and the selection rests
        // on it.
        layout->sql(QStringLiteral("DELETE FROM TDeclarante WHERE coddec = %1").arg(zeta).toUtf8().constData());
        modales->mensajes.clear();
        modales->ventanas.clear();
        // The deleting command asks for confirmation first; the opening one has no question, and
        // an answer left unused would remain planned for a later box.
        if (orden == ComandoMenu::mnuEliDec)
            modales->ResponderMensaje(true);
        QTest::mouseClick(lista->cmdAceptar, Qt::LeftButton);
        // The last message, as with mnuEliDec the confirmation comes before the notice.
        EXPECT_EQ(modales->mensajes.last(), Idioma::Texto(789));
        EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
        ASSERT_EQ(pantalla<frmListaDeclarantes_347>(), lista) << "the list stays";
        // The row is gone from the open list without its being reopened, and the other declarant
        // is still there.
        ASSERT_EQ(lista->lsvDeclarantes->topLevelItemCount(), 1);
        EXPECT_EQ(lista->lsvDeclarantes->topLevelItem(0)->text(3), QStringLiteral("ACME SL"));
        EXPECT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);
        QTest::keyClick(lista->lsvDeclarantes, Qt::Key_Escape);
        lista->close();
        asentar();
    }
}

// Aceptar on a declarant another copy of the program deleted (a second
// connection, while it is being edited) is told in the program's words;
// nothing is stored, and nothing of it stays open.
TEST_F(Pantallas, AceptarOnADeclarantAnotherCopyDeletedTellsItGone)
{
    auto& declarante = AbrirDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
    // Copied at once, because the reference leads to the shared instance, whose key the screens
    // may change.
    const qint32 clave = declarante.CODDEC;
    auto* s = abrir();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->cmdDeclarante, Qt::LeftButton);
    auto* d = pantalla<frmDeclarante_347>();
    ASSERT_NE(d, nullptr);
    // Completes the missing address parts, so that Aceptar passes validation and gets as far as
    // the save.
    QTest::keyClicks(d->txtMunici, QStringLiteral("bilbao"));
    d->txtSiglas->setFocus();
    QTest::keyClicks(d->txtSiglas, QStringLiteral("cl"));
    d->txtNombre->setFocus();
    d->txtNombre->clear();
    QTest::keyClicks(d->txtNombre, QStringLiteral("acme nueva sl"));
    d->txtViaPub->setFocus();
    // Deleted after the typing and just before Aceptar, so that the save itself is the step that
    // meets the missing record.
    layout->sql(QStringLiteral("DELETE FROM TDeclarante WHERE coddec = %1").arg(clave).toUtf8().constData());
    modales->mensajes.clear();
    modales->ventanas.clear();
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    // No fault list: the input was valid, so the notice below comes from the save and not from
    // validation.
    EXPECT_TRUE(listas.empty());
    // Compared as a whole list, so exactly one message is allowed, the notice that the declarant
    // is gone.
    EXPECT_EQ(modales->mensajes, QStringList(Idioma::Texto(789)));
    EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
    // The save must not bring the deleted declarant back as a new record.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclarante"), "0");
    EXPECT_EQ(pantalla<frmDeclarante_347>(), nullptr);
    // The declarations screen the edit was started from would belong to a declarant that is gone,
    // so it must not come back.
    EXPECT_EQ(pantalla<frmDeclaraciones_347>(), nullptr);
    // With both screens closed the menus have to be free again, or the user could not go on
    // working.
    EXPECT_TRUE(ventana->elemento(QStringLiteral("mnuNueDec"))->isEnabled());
}

} // namespace
