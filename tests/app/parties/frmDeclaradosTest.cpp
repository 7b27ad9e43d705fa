/*
 * Drives the declared-parties screen with keystrokes, clicks and direct command calls, then checks
 * four things against each other: the boxes, the shared record behind `D()`, the mode in
 * `cDeclaracion` and the rows of `tOperadores`. A test usually stores parties through the fixture,
 * opens the screen, acts and compares. The record, the mode and the language offset outlive a
 * screen, so loops over cases put them back before the next one. Answers to modal windows are
 * prepared before the action that raises them. The year is opened through the fixture before the
 * screen is created.
 */
#include "DeclaradosFixture.h"

#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "parties/frmDeclarados_347.h"

#include "engine/layouts/DisenoDeclarado.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"
#include "support/ClicEnFila.h"
#include "support/Esperar.h"
#include "support/FilasMarcadas.h"
#include "support/LecturaLista.h"
#include "support/TeclasDelPrograma.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string_view>

using namespace ulmora;
using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

namespace {

// The one record that the screen edits and the fixture stores. Tests read it to see what the
// screen took from a box, and write to it to change a party without typing. It is shared, so
// whatever one case leaves in it is still there for the next.
cDeclarado& D()
{
    return cDeclarado::instancia();
}

// The refusal of a minus in the box named `caja`.
QString Negativo(const char* caja)
{
    // The caption is decoded as UTF-8 because some captions carry accents, such as "Importe
    // Metálico"; read as Latin-1 the expected text would not match the screen's.
    return QStringLiteral("El importe de «%1» no puede ser negativo.").arg(QString::fromUtf8(caja));
}

} // namespace

// Adds the screen and the keyboard to the store that `DeclaradosFixture` sets up. `Enfocar` or
// `IrA` chooses the control, `Teclear` and `Pulsar` then send keys to whatever has the focus, and
// `C` reaches a control by its object name. The no-argument `Abrir` here hides the fixture's
// `Abrir` that takes a year, which is why tests that change the year call that one by its
// qualified name.
class PantallaDeclarados : public DeclaradosFixture
{
protected:
    // The order matters: the flag is cleared before the close, which would otherwise ask and wait
    // for an answer nobody prepared, and the screen goes before the fixture takes down what it
    // works on.
    void TearDown() override
    {
        // What a test left typed is dropped without the leaving question.
        D().Modificado = false;
        // Null when the test never opened a screen, or when the screen was already destroyed by
        // its own closing, by an explicit delete or along with the window that held it.
        if (pantalla)
            pantalla->close();
        // Runs what the closing left queued while the fixture's state still exists.
        QCoreApplication::processEvents();
        DeclaradosFixture::TearDown();
    }

    // Creates the screen on whatever the store and the record hold at that moment, so parties must
    // be stored and the year opened beforehand. Loops call it again for each case after closing
    // the screen before.
    frmDeclarados_347* Abrir()
    {
        pantalla = new frmDeclarados_347;
        pantalla->show();
        // `QApplication::focusWidget()` is null while no window of the program is active, and the
        // helpers below send their keys to that widget. Waiting for the activation here is what
        // lets a test type straight after opening.
        QApplication::setActiveWindow(pantalla);
        EXPECT_TRUE(EsperarActiva(pantalla));
        return pantalla;
    }

    // Finds a descendant of the screen by object name and type. A name that exists with another
    // type counts as not found. The failure is recorded but does not stop the test, and the null
    // pointer is returned, so a caller that uses the result at once needs a name that exists.
    template <typename W = QWidget>
    W* C(const char* nombre)
    {
        auto* w = pantalla->findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }

    // Pending events run first, because a handler may have queued a move of the focus; read too
    // early, the answer would be the control being left. The result can be null when no window is
    // active.
    QWidget* Foco()
    {
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Presses Enter (the screen's Tab) until `nombre` has the focus.
    void IrA(const char* nombre)
    {
        // The focus is checked before each key, so a control that already has it gets no key at
        // all. The limit ends the walk when the control is disabled or outside the tab order. A
        // fatal failure in here returns from this helper alone; the test that called it goes on.
        for (int i = 0; i < 60; ++i) {
            QWidget* f = Foco();
            if (f && f->objectName() == QLatin1String(nombre))
                return;
            ASSERT_NE(f, nullptr);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        FAIL() << "never reached " << nombre;
    }

    // Gives the focus to a control once pending focus moves are done.
    void Enfocar(const char* nombre)
    {
        // Focus moves queued by an earlier step are finished first, or they could take the focus
        // away again after `setFocus`. The second pass lets the handlers for leaving the old
        // control and entering the new one run. The final check catches a disabled control, which
        // does not accept the focus.
        QCoreApplication::processEvents();
        C(nombre)->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(Foco()->objectName(), QLatin1String(nombre));
    }

    // Looks up the focused control once and sends it the whole text, one key at a time, so the
    // text is not split between two boxes if the focus moves midway. It adds to or replaces what
    // the box holds according to its selection, hence the `selectAll` calls before it when a box
    // is already filled.
    void Teclear(const QString& texto)
    {
        QTest::keyClicks(Foco(), texto);
    }

    // Sends one key to the focused control and then runs what it set off, so the next line of a
    // test sees the result. A modal answer the key needs must be prepared before this call.
    void Pulsar(Qt::Key tecla)
    {
        QTest::keyClick(Foco(), tecla);
        QCoreApplication::processEvents();
    }

    // Stores a party without the screen and returns the key that the tests compare with `codope`.
    // The operation key is set after `PartidaValida`, so the one asked for is what gets stored.
    // The screen shows the new party when it is next opened or filled, not before.
    qint32 Partida(const QString& nif, const QString& nombre, const QString& clave = QStringLiteral("A"))
    {
        PartidaValida(nif, nombre);
        D().setTexto(T::claveopo, clave);
        return Guardar();
    }

    // The first column of every row, in the order displayed, which shows both which parties the
    // list holds and how it is sorted. Items count from 1, not from 0.
    QStringList Claves()
    {
        QStringList r;
        auto* l = C<ui::ListView>("lsvDeclarados");
        for (int i = 1; i <= l->itemCount(); ++i)
            r << l->item(i)->text(0);
        return r;
    }

    // Turns null by itself when the screen is destroyed. `TearDown` depends on that, and so do the
    // tests that check whether a close was accepted.
    QPointer<frmDeclarados_347> pantalla;
};

// Follows one party from an empty list to its stored row through the keyboard alone. The mode goes
// from 0 to 4 on Crear and back to 0 once Guardar succeeds; editing an existing party, in other
// tests, is mode 2.
TEST_F(PantallaDeclarados, EntersAWholePartyByKeysOnly)
{
    // Enter on a pick button opens its list through the program's keys.
    TeclasDelPrograma teclas;
    Abrir();
    EXPECT_FALSE(C<QPushButton>("cmdEditar")->isEnabled()) << "no party yet";
    EXPECT_TRUE(C<QLabel>("lblTitDeclarados")->text() == QStringLiteral("DECLARADOS"));
    Enfocar("cmdCrearDeclarado");
    Pulsar(Qt::Key_Space);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 4);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("chkNoResidente"));

    IrA("txtCodProv");
    Teclear(QStringLiteral("48"));
    Pulsar(Qt::Key_Return); // opens the province list after checking the code
    EXPECT_EQ(D().provo(), 48);
    EXPECT_FALSE(C<QLineEdit>("txtNomPro")->text().isEmpty());
    IrA("txtNif");
    // Typed in small letters, here and in the name below, because the stored row is expected in
    // capitals.
    Teclear(QStringLiteral("11111111h"));
    Pulsar(Qt::Key_Return);
    Teclear(QStringLiteral("acme s.l."));
    Pulsar(Qt::Key_Return);
    IrA("picClave");
    // The choice is prepared before the key that opens the list: the list is modal, so it has to
    // find its answer waiting.
    modales->ElegirEnLista(QStringLiteral("A"));
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("A"));
    EXPECT_TRUE(C<CajaNum>("cnuImpOpeT1")->isEnabled());
    EXPECT_FALSE(C<CajaNum>("cnuImporte")->isEnabled()) << "2015: the quarters make the annual amount";
    // The point groups thousands and the comma marks decimals, so 1.234,56 is one thousand two
    // hundred and thirty-four and 56 hundredths. Return moves on to the second quarter, where 0,29
    // is typed, and the annual box adds the two up to 1.234,85.
    IrA("cnuImpOpeT1");
    Teclear(QStringLiteral("1.234,56"));
    Pulsar(Qt::Key_Return);
    Teclear(QStringLiteral("0,29"));
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(C<CajaNum>("cnuImporte")->text(), QStringLiteral("1.234,85"));
    EXPECT_TRUE(D().Modificado);
    EXPECT_TRUE(C<QPushButton>("cmdGuardar")->isEnabled());
    IrA("cmdGuardar");
    Pulsar(Qt::Key_Space);

    EXPECT_EQ(errores.size(), 0u);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 0);
    EXPECT_EQ(Filas("tOperadores"), 1);
    // Amounts are stored in hundredths: 1.234,56 plus 0,29 gives 1.234,85, stored as 123485, and
    // the second quarter alone is stored as 29.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM tOperadores")).toDouble(), 123485.0);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT impopeT2 FROM tOperadores")).toDouble(), 29.0);
    // `trim` keeps any padding around the stored NIF out of the comparison.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT trim(nifo) || '|' || razon FROM tOperadores")).toString(),
              QStringLiteral("11111111H|ACME S.L."));
    EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("1"));
    EXPECT_EQ(Claves(), QStringList{QString::number(D().codope)});
}

// Guardar reached by its letter or a click, or the screen closed from
// outside (as Ctrl+Q and the main window's close box close it), right after
// a text an amount box refuses: the refusal is said, once, before anything
// else, the text stays selected in its box and nothing is stored.
TEST_F(PantallaDeclarados, GuardarOrACloseRightAfterARefusedAmountSaysWhyAndStoresNothing)
{
    TeclasDelPrograma teclas;
    // The expected refusal is built from the program's own string table, two texts joined by a
    // line break, so rewording an entry there does not break the test.
    const QString noNumerico = Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407);
    enum Como { PorLetra, PorClic, Cerrando };
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        const char* caja;
        const char* tecleado;
        Como como;
        QString mensaje;
    };
    // The year decides which box can be typed in. In 2015 the quarters are open and the annual
    // amount is their sum; in 2009 the annual amount itself is typed. "300.25" is refused because
    // the decimal mark is a comma.
    const Caso casos[] = {
        {"Alt+G after a decimal point", 2015, "cnuImpOpeT2", "300.25", PorLetra, noNumerico},
        {"a click on Guardar after a decimal point", 2015, "cnuImpOpeT2", "300.25", PorClic, noNumerico},
        {"closing after a decimal point", 2015, "cnuImpOpeT2", "300.25", Cerrando, noNumerico},
        {"Alt+G after a minus before 2011", 2009, "cnuImporte", "-5", PorLetra, Negativo("Importe")},
        {"closing after a minus before 2011", 2009, "cnuImporte", "-5", Cerrando, Negativo("Importe")},
    };
    qint32 abierto = 2015;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The year is opened again just when it changes, and the assignment inside the call
        // records it. The cases are grouped by year, so one change from 2015 to 2009 is enough.
        if (c.ejercicio != abierto)
            DeclaradosFixture::Abrir(abierto = c.ejercicio);
        // Within a year the parties of earlier cases stay in the store with the same NIF and name,
        // so the checks below look the party up by this key. As the newest party it is also the
        // one the screen opens on and edits.
        const qint32 clave = Partida(QStringLiteral("11111111H"), QStringLiteral("UNO"), QStringLiteral("B"));
        Abrir();
        pantalla->cmdEditar_Click();
        // A change a save would store.
        D().setTexto(T::razon, QStringLiteral("OTRO"));
        D().Modificado = true;
        auto* caja = C<CajaNum>(c.caja);
        ASSERT_TRUE(caja->isEnabled());
        Enfocar(c.caja);
        caja->selectAll();
        Teclear(QString::fromLatin1(c.tecleado));
        QString mensaje;
        // The answer must be waiting before the save or close is attempted. The list of messages
        // is emptied after it, so the count checked below covers this case alone and a refusal
        // said twice would show as 2.
        modales->ResponderMensaje(true, &mensaje);
        modales->mensajes.clear();
        auto* guardar = C<QPushButton>("cmdGuardar");
        switch (c.como) {
        case PorLetra:
            // The shortcut is taken from the button instead of written here, and an empty one
            // stops the test, since an empty key sequence would send nothing and the case would
            // prove nothing.
            ASSERT_FALSE(guardar->shortcut().isEmpty());
            QTest::keySequence(pantalla, guardar->shortcut());
            break;
        case PorClic:
            QTest::mouseClick(guardar, Qt::LeftButton);
            break;
        case Cerrando:
            // `close()` returns false when the screen turns the close down, which a refused amount
            // must make it do.
            EXPECT_FALSE(pantalla->close());
            break;
        }
        // No pending answers means that the message came up and took the prepared one. The wait is
        // needed because the message may appear after the key or click has returned, and the focus
        // returns to the box later still.
        ASSERT_TRUE(Esperar([&] { return modales->pendientes() == 0; })) << "no message";
        EXPECT_TRUE(Esperar([&] { return QApplication::focusWidget() == caja; })) << "the focus goes back to the box";
        ASSERT_TRUE(EsperarPendientes());
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(modales->mensajes.size(), 1) << "said once";
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(caja->selectedText(), QString::fromLatin1(c.tecleado));
        EXPECT_TRUE(pantalla->isVisible());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 2) << "still editing";
        EXPECT_EQ(Escalar(QStringLiteral("SELECT razon FROM tOperadores WHERE codope = ?"), {clave}).toString(),
                  QStringLiteral("UNO"))
            << "nothing stored";
        // Clears the mark left by the change to the name above, so that Cancelar and the close do
        // not ask about it and the next case starts from a clean mode.
        D().Modificado = false;
        pantalla->cmdCancelar_Click();
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

// A pick button clicked right after an amount the box refuses: the refusal is
// said, once, the box keeps its text and the keyboard, and no list opens,
// as a save stops there.
TEST_F(PantallaDeclarados, APickButtonRightAfterARefusedAmountSaysWhyAndOpensNoList)
{
    TeclasDelPrograma teclas;
    const QString noNumerico = Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407);
    // One party serves both buttons: each round is refused and then cancelled, so the second finds
    // the party as stored here, with key B and province 48.
    Partida(QStringLiteral("11111111H"), QStringLiteral("UNO"), QStringLiteral("B"));
    for (const char* boton : {"picClave", "picProvincia"}) {
        SCOPED_TRACE(boton);
        Abrir();
        pantalla->cmdEditar_Click();
        auto* caja = C<CajaNum>("cnuImpOpeT2");
        Enfocar("cnuImpOpeT2");
        caja->selectAll();
        Teclear(QStringLiteral("300.25"));
        QString mensaje;
        modales->ResponderMensaje(true, &mensaje);
        // Both logs are emptied so that they hold this click alone. The window log is what proves
        // that no list opened; the message text by itself would not show it.
        modales->mensajes.clear();
        modales->ventanas.clear();
        // Sends real press and release events to the button, where `click()` would just call its
        // action.
        QTest::mouseClick(C<QToolButton>(boton), Qt::LeftButton);
        ASSERT_TRUE(Esperar([&] { return modales->pendientes() == 0; })) << "no message";
        EXPECT_TRUE(Esperar([&] { return QApplication::focusWidget() == caja; })) << "the focus goes back to the box";
        ASSERT_TRUE(EsperarPendientes());
        EXPECT_EQ(mensaje, noNumerico);
        EXPECT_EQ(modales->ventanas.join(u',').toStdString(), "frmMsgBox_347") << "the message alone, no list";
        EXPECT_EQ(caja->text(), QStringLiteral("300.25"));
        EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("B"));
        EXPECT_EQ(D().provo(), 48);
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, ModoDeclaradosEdicion) << "still editing";
        D().Modificado = false;
        pantalla->cmdCancelar_Click();
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

// Esc while a new party is typed, in an empty list, leaves the blank frame:
// the box being typed in as Cancelar locks it takes nothing, a corrected
// refusal included.
TEST_F(PantallaDeclarados, EscWhileTypingANewPartyInAnEmptyListLeavesEveryBoxEmpty)
{
    TeclasDelPrograma teclas;
    struct Caso
    {
        const char* name;
        const char* caja;
        const char* rechazado; // typed and refused by Tab first, if any
        const char* tecleado;
    };
    // The first case is the longest path: 300.25 is refused, corrected to 300,25 and then dropped
    // by Esc. Had leaving the box been taken as an entry, `centesimas` would read 30025 in place
    // of 0.
    const Caso casos[] = {
        {"an amount corrected after its refusal", "cnuImpOpeT2", "300.25", "300,25"},
        {"an amount not left", "cnuImpOpeT2", nullptr, "7"},
        {"a name not left", "txtNombre", nullptr, "NUEVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        Abrir();
        ASSERT_EQ(C<ui::ListView>("lsvDeclarados")->itemCount(), 0);
        pantalla->cmdCrearDeclarado_Click();
        // The operation key is entered first, and the box of each case is then checked to be open
        // before anything is typed in it.
        Enfocar("txtClave");
        Teclear(QStringLiteral("A"));
        Pulsar(Qt::Key_Tab);
        ASSERT_TRUE(C(c.caja)->isEnabled());
        Enfocar(c.caja);
        if (c.rechazado) {
            Teclear(QString::fromLatin1(c.rechazado));
            modales->ResponderMensaje(true);
            Pulsar(Qt::Key_Tab);
            ASSERT_TRUE(Esperar([&] { return modales->pendientes() == 0; })) << "no refusal";
            ASSERT_TRUE(Esperar([&] { return QApplication::focusWidget() == C(c.caja); }));
            // Selects the refused text so that the correction replaces it; typed at the end it
            // would give "300.25300,25".
            QTest::keyClick(Foco(), Qt::Key_A, Qt::ControlModifier);
        }
        Teclear(QString::fromLatin1(c.tecleado));
        // No Tab comes before Esc, so the last text is still in the box and has not been handed
        // over by leaving it. That is the moment under test.
        Pulsar(Qt::Key_Escape);
        ASSERT_TRUE(EsperarPendientes());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 0) << "back to browsing";
        EXPECT_EQ(Filas("tOperadores"), 0);
        // Checks every line edit inside the frame, found recursively, so a box added to the frame
        // later is covered without touching this test. The record is checked after it, since an
        // empty box could still hide a value that was taken.
        for (QLineEdit* caja : C<QWidget>("fraDeclarado")->findChildren<QLineEdit*>())
            EXPECT_EQ(caja->text(), QString()) << caja->objectName().toStdString();
        EXPECT_EQ(D().centesimas(I::impopeT2), 0);
        EXPECT_EQ(D().texto(T::razon), QString());
        EXPECT_FALSE(D().Modificado);
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

// Alt with a digit or sign in an amount box types nothing; Alt with
// Guardar's letter, typed in the same box, stores the amount as it stands.
TEST_F(PantallaDeclarados, AnAltKeyNoCommandTakesLeavesTheAmountAndGuardarsLetterSavesIt)
{
    TeclasDelPrograma teclas;
    const qint32 clave = Partida(QStringLiteral("11111111H"), QStringLiteral("UNO"), QStringLiteral("B"));
    Abrir();
    pantalla->cmdEditar_Click();
    auto* caja = C<CajaNum>("cnuImpOpeT1");
    Enfocar("cnuImpOpeT1");
    caja->selectAll();
    Teclear(QStringLiteral("12"));
    // One character at a time, with the text compared after each, so the failure names the key
    // that changed the box. The comma and the minus are included because an amount box takes them
    // when typed without Alt.
    for (const char c : std::string_view("0123456789,-")) {
        QTest::keyClick(caja, c, Qt::AltModifier);
        EXPECT_EQ(caja->text(), QStringLiteral("12")) << "Alt+" << c;
    }
    // The letter comes from the caption of the button, so the test follows the caption if its
    // letter changes. A caption without a letter would give a null character, and the test stops
    // there.
    const QChar guardar = General::Mnemonico(C<QPushButton>("cmdGuardar")->text());
    ASSERT_FALSE(guardar.isNull());
    QTest::keyClick(caja, guardar.toLatin1(), Qt::AltModifier);
    ASSERT_TRUE(Esperar([] { return cDeclaracion::instancia().ModoDeclaracion == 0; })) << "not saved";
    EXPECT_TRUE(errores.empty());
    // The 12 typed is stored as 1200 hundredths. The focus never left the box before Alt and the
    // letter, so this also shows that the save itself takes the text still being typed.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT impopeT1 FROM tOperadores WHERE codope = ?"), {clave}).toDouble(), 1200.0);
}

TEST_F(PantallaDeclarados, ARefusedAmountKeepsItsTextAndItsBoxWhileAndAfterTheMessage)
{
    TeclasDelPrograma teclas;
    const QString noNumerico = Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407);
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        const char* caja;
        const char* tecleado;
        bool esc; // the message answered by Esc, else by Aceptar
        QString mensaje;
        // Has a default value, so cases that don't need the flag simply leave it out.
        bool criterioCaja = false; // the party's cash-criterion flag
    };
    // A minus is refused by the box, named, whatever the year takes elsewhere.
    const Caso casos[] = {
        {"a decimal point in a quarter", 2015, "cnuImpOpeT2", "300.25", false, noNumerico},
        {"a decimal point, answered by Esc", 2015, "cnuImpOpeT3", "1.5", true, noNumerico},
        {"a minus where the cash amount takes none", 2015, "cnuImpMet", "-5", false, Negativo("Importe Metálico")},
        {"a minus before 2011", 2010, "cnuImporte", "-5", true, Negativo("Importe")},
        {"a minus in the cash-criterion amount, in a year of negative amounts", 2017, "cnuImpDev", "-5", false,
         Negativo("Imp iva caja"), true},
    };
    // Each case stores its own party and opens its own screen; the year is reopened just when it
    // differs from the one before, as in 2015 for the first three and then 2010 and 2017.
    qint32 abierto = 2015;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        if (c.ejercicio != abierto)
            DeclaradosFixture::Abrir(abierto = c.ejercicio);
        PartidaValida(QStringLiteral("11111111H"), QStringLiteral("UNO"));
        // Key B is what opens the cash amount, which one of the cases types in. The flag below is
        // likewise set before the party is stored, and the box is checked to be open before it is
        // used.
        D().setTexto(T::claveopo, QStringLiteral("B"));
        if (c.criterioCaja)
            D().setTexto(T::opeivacaja, QStringLiteral("X"));
        Guardar();
        Abrir();
        pantalla->cmdEditar_Click();
        auto* caja = C<CajaNum>(c.caja);
        ASSERT_TRUE(caja->isEnabled());
        // The annual amount in hundredths before anything is typed. It is compared again at the
        // end to show that a refused text did not reach the record.
        const std::int64_t antes = D().centesimas(I::importe);
        Enfocar(c.caja);
        caja->selectAll();
        Teclear(QString::fromLatin1(c.tecleado));
        QString mensaje;
        QString durante;
        // Runs while the message is on screen, which is the one moment when the box can be seen
        // behind it. Both texts are copied first and the message is answered last, because
        // answering closes it. Esc goes to the focused control of the message, or to the message
        // itself when none has the focus.
        modales->AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& m) {
            mensaje = m.txtMensaje->toPlainText();
            durante = caja->text();
            if (c.esc)
                QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Escape);
            else
                m.cmdAceptar->click();
        });
        // Leaving the box by Tab is what sets off the check of the amount.
        QTest::keyClick(caja, Qt::Key_Tab);
        ASSERT_TRUE(Esperar([&] { return modales->pendientes() == 0; })) << "no message";
        EXPECT_TRUE(Esperar([&] { return QApplication::focusWidget() == caja; })) << "the focus goes back to the box";
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(durante, QString::fromLatin1(c.tecleado)) << "while the message shows";
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.tecleado)) << "after it";
        EXPECT_EQ(caja->selectedText(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(D().centesimas(I::importe), antes) << "nothing taken";
        D().Modificado = false;
        pantalla->cmdCancelar_Click();
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(PantallaDeclarados, DeletingInASortedListMakesTheNextDisplayedPartyCurrent)
{
    // Stored as CCC, AAA, BBB, so the order a, b, c after the click on the heading can come from
    // the sort alone and not from the order of storing.
    const qint32 c = Partida(QStringLiteral("11111111H"), QStringLiteral("CCC"));
    const qint32 a = Partida(QStringLiteral("00000000T"), QStringLiteral("AAA"));
    const qint32 b = Partida(QStringLiteral("12345678Z"), QStringLiteral("BBB"));
    Abrir();
    EXPECT_EQ(D().codope, b) << "the newest party is current";
    QTest::mouseClick(C<QLabel>("lblNombreLista"), Qt::LeftButton);
    EXPECT_EQ(Claves(), (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
    auto* lista = C<ui::ListView>("lsvDeclarados");
    // The first row displayed is AAA, although it was stored second. With it deleted, the row that
    // takes its place is BBB, and the record, the name box and the list must agree on that.
    lista->selectItem(lista->item(1));
    EXPECT_EQ(D().codope, a);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("AAA"));

    modales->ResponderMensaje(true);
    pantalla->cmdEliminar_Click();
    EXPECT_EQ(D().codope, b);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("BBB"));
    EXPECT_EQ(Claves(), (QStringList{QString::number(b), QString::number(c)})) << "still sorted by name";
    EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("2"));

    // The same command with the question declined; two rows before and two after.
    modales->ResponderMensaje(false);
    pantalla->cmdEliminar_Click();
    EXPECT_EQ(Filas("tOperadores"), 2) << "a declined question deletes nothing";
}

TEST_F(PantallaDeclarados, EditSavesAndCancelWhileCreatingKeepsTheStore)
{
    // DOS is stored last, so it is the party shown as the screen opens and the one that must come
    // back when the creation is cancelled.
    const qint32 uno = Partida(QStringLiteral("11111111H"), QStringLiteral("UNO"));
    Partida(QStringLiteral("00000000T"), QStringLiteral("DOS"));
    Abrir();
    pantalla->cmdCrearDeclarado_Click();
    EXPECT_FALSE(C<ui::ListView>("lsvDeclarados")->isEnabled());
    EXPECT_TRUE(C<QPushButton>("cmdGuardar")->isVisible());
    EXPECT_FALSE(C<QPushButton>("cmdCrearDeclarado")->isVisible());
    Enfocar("txtNombre");
    Teclear(QStringLiteral("NUEVO"));
    // Tab makes the box hand its text to the record, which raises the flag checked next. Calling a
    // command method directly does not move the focus, so without this key the text would still be
    // in the box alone.
    Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(D().Modificado);
    pantalla->cmdCancelar_Click();
    EXPECT_EQ(Filas("tOperadores"), 2);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("DOS"));
    ASSERT_NE(Foco(), nullptr) << "the keyboard goes back to the screen";
    // With parties in the list the keyboard goes back to the list. When the list is empty it goes
    // to the Crear button instead, as another test checks.
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("lsvDeclarados"));

    auto* lista = C<ui::ListView>("lsvDeclarados");
    lista->selectItem(lista->item(1));
    EXPECT_EQ(D().codope, uno);
    pantalla->cmdEditar_Click();
    auto* nombre = C<QLineEdit>("txtNombre");
    Enfocar("txtNombre");
    nombre->selectAll();
    Teclear(QStringLiteral("UNO BIS"));
    Pulsar(Qt::Key_Tab);
    pantalla->cmdGuardar_Click();
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 0);
    EXPECT_EQ(D().codope, uno) << "the saved party stays current";
    EXPECT_EQ(Escalar(QStringLiteral("SELECT razon FROM tOperadores WHERE codope = ?"), {uno}).toString(),
              QStringLiteral("UNO BIS"));

    // A save whose validation fails keeps the mode and what was typed.
    pantalla->cmdEditar_Click();
    Enfocar("txtNif");
    C<QLineEdit>("txtNif")->selectAll();
    // The letter of a Spanish NIF depends on its number: 12345678 leaves remainder 14 when divided
    // by 23, which gives Z, so the A makes the number wrong.
    Teclear(QStringLiteral("12345678A"));
    Pulsar(Qt::Key_Tab);
    pantalla->cmdGuardar_Click();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(Faltas(errores[0]), (std::vector<std::pair<int, int>>{{3, 0}}));
    // The refused save leaves the mode at 2 with the wrong NIF still in its box, so the user can
    // correct it. Cancelar is what drops it, and the store then still holds the NIF from the
    // start.
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 2);
    EXPECT_EQ(C<QLineEdit>("txtNif")->text(), QStringLiteral("12345678A"));
    pantalla->cmdCancelar_Click();
    EXPECT_EQ(Escalar(QStringLiteral("SELECT trim(nifo) FROM tOperadores WHERE codope = ?"), {uno}).toString(),
              QStringLiteral("11111111H"));
}

TEST_F(PantallaDeclarados, ResidenceSwitchAndEachPickList)
{
    Abrir();
    pantalla->cmdCrearDeclarado_Click();
    auto* noRes = C<QCheckBox>("chkNoResidente");
    EXPECT_FALSE(noRes->isChecked());
    EXPECT_FALSE(C<QLineEdit>("txtPais")->isEnabled());

    // Each list is given its choice just before its button is clicked, since the list opens inside
    // `click()`. The checks then cover both the record and the boxes: province 1 in the record is
    // "01" on the screen.
    modales->ElegirEnLista(QStringLiteral("01"));
    C<QToolButton>("picProvincia")->click();
    EXPECT_EQ(D().provo(), 1);
    EXPECT_EQ(C<QLineEdit>("txtCodProv")->text(), QStringLiteral("01"));

    modales->ElegirEnLista(QStringLiteral("B"));
    C<QToolButton>("picClave")->click();
    EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("B"));
    EXPECT_FALSE(C<QLineEdit>("txtClaveDes")->text().isEmpty());
    EXPECT_TRUE(C<CajaNum>("cnuImpMet")->isEnabled()) << "key B opens the cash amount";

    Enfocar("chkNoResidente");
    // Space toggles the focused check box. Ticking it marks the party as non-resident with an X,
    // sets the province to 99 and swaps the open boxes: the country opens and the NIF closes.
    Pulsar(Qt::Key_Space);
    EXPECT_EQ(D().NoRes, QStringLiteral("X"));
    EXPECT_EQ(D().provo(), 99);
    EXPECT_TRUE(C<QLineEdit>("txtPais")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>("txtNif")->isEnabled());
    EXPECT_TRUE(C<QToolButton>("picPaisSiglas")->isEnabled()) << "2015: EU entries open";

    modales->ElegirEnLista(QStringLiteral("FR"));
    C<QToolButton>("picPais")->click();
    EXPECT_EQ(D().texto(T::paiso), QStringLiteral("FR"));

    modales->ElegirEnLista(QStringLiteral("SK"));
    C<QToolButton>("picPaisSiglas")->click();
    EXPECT_EQ(D().texto(T::siglaspaisintra), QStringLiteral("SK"));
    EXPECT_EQ(D().texto(T::paiso), QStringLiteral("FR")) << "the record needs the country beside the EU country";
    EXPECT_TRUE(C<QLineEdit>("txtPais")->isEnabled());
    // The length of the VAT number follows the EU country chosen. Slovakia's has ten digits, so
    // the number typed below fills the box exactly.
    EXPECT_EQ(C<QLineEdit>("txtNifIntra")->maxLength(), 10);
    Enfocar("txtNifIntra");
    Teclear(QStringLiteral("1234567890"));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(D().texto(T::nifpaisintra), QStringLiteral("1234567890"));

    Enfocar("chkNoResidente");
    // The way back has to undo what ticking opened. The EU country and its VAT number go back to a
    // single blank, not to an empty text, so a comparison with an empty string would fail here.
    Pulsar(Qt::Key_Space);
    EXPECT_EQ(D().NoRes, QString());
    EXPECT_EQ(D().texto(T::siglaspaisintra), QStringLiteral(" ")) << "no hidden EU data";
    EXPECT_EQ(D().texto(T::nifpaisintra), QStringLiteral(" "));
    EXPECT_TRUE(C<QLineEdit>("txtNif")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>("txtNifIntra")->isEnabled());
}

TEST_F(PantallaDeclarados, AStoredEuVatNumberIsShownWholeWhateverTheLimit)
{
    PartidaValida();
    D().NoRes = QStringLiteral("X");
    D().setProvo(0);
    D().setTexto(T::paiso, QStringLiteral("DK"));
    D().setTexto(T::siglaspaisintra, QStringLiteral("DK"));
    // A Danish VAT number has eight digits, so these ten are more than the country allows. Storing
    // it this way gets a number into the store that the screen would not let anyone type.
    D().setTexto(T::nifpaisintra, QStringLiteral("1234567890"));
    Guardar();
    Abrir();
    // `QLineEdit` cuts any text longer than its maximum length, so the stored number comes out
    // whole just when the limit gives way to it. Saved as it is, the party is then refused with
    // one fault, so the user gets to see the number that caused it.
    EXPECT_EQ(C<QLineEdit>("txtNifIntra")->text(), QStringLiteral("1234567890"));
    pantalla->cmdEditar_Click();
    pantalla->cmdGuardar_Click();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(Faltas(errores[0]), (std::vector<std::pair<int, int>>{{5, 58}}));
}

TEST_F(PantallaDeclarados, EveryAmountShowsWholeBesideTheScrollBarAndTheHeaderCounts)
{
    // Ten parties, P0 to P9, with the keys A to E used twice over: P0 and P5 get A, P4 and P9 get
    // E.
    for (int i = 0; i < 10; ++i)
        Partida(QStringLiteral("11111111H"), QStringLiteral("P%1").arg(i), QString(QChar(u'A' + i % 5)));
    Abrir();
    EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("10"));
    EXPECT_EQ(C<QLineEdit>("txtEjercicio")->text(), QStringLiteral("2015"));
    EXPECT_EQ(C<QLineEdit>("txtMoneda")->text(), QStringLiteral("Euros"));
    auto* lista = C<ui::ListView>("lsvDeclarados");
    // Seven parties already bring the scroll bar; from ten, and down to seven.
    for (int quedan : {10, 7}) {
        SCOPED_TRACE(quedan);
        // Deletes one party a round, and each deletion asks, so each needs its own answer. From
        // ten down to seven that is three rounds; the first pass of the outer loop deletes none.
        while (lista->itemCount() > quedan) {
            modales->ResponderMensaje(true);
            pantalla->cmdEliminar_Click();
        }
        QCoreApplication::processEvents();
        // Where the amount column ends, measured from the left edge of the list's contents. It has
        // to fit in what remains of the width after the frame on both sides and a vertical scroll
        // bar, whether or not the bar is showing.
        const int finImporte = lista->header()->sectionViewportPosition(5) + lista->columnWidth(5);
        const int barra = lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        EXPECT_LE(finImporte, lista->width() - 2 * lista->frameWidth() - barra) << "the amounts are never covered";
    }
    EXPECT_TRUE(C<QPushButton>("cmdCrearArrendamiento")->isEnabled());
}

TEST_F(PantallaDeclarados, EveryControlCarriesANameInBothLanguages)
{
    // The offset chooses the language and is set before the screen is created, because the
    // captions are checked on a screen built with it. 0 gives the Spanish title and 10000 the
    // Basque one.
    for (std::int32_t offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        Abrir();
        for (QWidget* w : pantalla->findChildren<QWidget*>()) {
            const bool entrada = qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w)
                                 || qobject_cast<QToolButton*>(w) || qobject_cast<ui::ListView*>(w);
            // Controls that can't take the focus are skipped, as the keyboard doesn't stop on
            // them. A button may do without an accessible name when it has a text, since Qt then
            // gives that text to a screen reader; the other controls have no such fallback.
            if (entrada && w->focusPolicy() != Qt::NoFocus) {
                const auto* boton = qobject_cast<QAbstractButton*>(w);
                EXPECT_FALSE(w->accessibleName().isEmpty() && (!boton || boton->text().isEmpty()))
                    << qPrintable(w->objectName());
            }
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                EXPECT_FALSE(b->text().isEmpty()) << qPrintable(b->objectName());
            }
        }
        EXPECT_EQ(pantalla->windowTitle(), offset == 0 ? QStringLiteral("Datos del declarado")
                                                       : QStringLiteral("Aitortuaren datuak"));
        pantalla->close();
        QCoreApplication::processEvents();
    }
    // The offset is shared by the whole program, so it goes back to 0 for the tests that follow.
    OffsetIdioma = 0;
}

TEST_F(PantallaDeclarados, EachAmountsCaptionIsNamedAfterItsBox)
{
    Abrir();
    // Cash amount and property-transfer amount: caption and box by one name.
    const std::pair<const char*, const char*> parejas[] = {{"lblImpMet", "cnuImpMet"}, {"lblImpInm", "cnuImpInm"}};
    for (const auto& [rotulo, caja] : parejas) {
        SCOPED_TRACE(rotulo);
        // What is read on the screen beside the box and what a screen reader says for the box must
        // be the same words.
        EXPECT_EQ(C<QLabel>(rotulo)->text(), C<CajaNum>(caja)->accessibleName());
    }
}

TEST_F(PantallaDeclarados, EachBoxTakesAsManyCharactersAsItsFieldHolds)
{
    Abrir();
    // The widths come from the record layout instead of being written here, so a box and the field
    // it ends up in can't drift apart unnoticed.
    const auto& diseno = tesmarn::disenos::Declarado2014;
    const std::pair<const char*, const char*> cajas[] = {
        {"txtNif", "NIF"}, {"txtNombre", "Nombre"}, {"txtClave", "ClaveOpe"}, {"txtCodProv", "Prov"}};
    for (const auto& [caja, campo] : cajas) {
        SCOPED_TRACE(caja);
        ASSERT_NE(diseno.buscar(campo), nullptr);
        EXPECT_EQ(C<QLineEdit>(caja)->maxLength(), diseno.buscar(campo)->ancho);
    }
    // The EU VAT number follows its country, inside its field.
    pantalla->cmdCrearDeclarado_Click();
    Enfocar("chkNoResidente");
    Pulsar(Qt::Key_Space);
    // The limit changes with the country, so it is checked after each choice. It may be shorter
    // than the field, but not longer, or the end of the number would not fit in the record.
    for (const char* pais : {"NL", "DK"}) {
        modales->ElegirEnLista(QString::fromLatin1(pais));
        C<QToolButton>("picPaisSiglas")->click();
        EXPECT_LE(C<QLineEdit>("txtNifIntra")->maxLength(), diseno.buscar("NifIntra")->ancho) << pais;
    }
    // A country of letters takes two.
    Enfocar("txtPais");
    Teclear(QStringLiteral("FRA"));
    // Three letters are sent and the box keeps as many as the field holds, so the last one is
    // dropped.
    EXPECT_EQ(C<QLineEdit>("txtPais")->text().size(), diseno.buscar("Pais")->ancho);
}

TEST_F(PantallaDeclarados, TypedCodesAreCheckedAgainstTheCatalogues)
{
    Abrir();
    pantalla->cmdCrearDeclarado_Click();
    // Replaces the contents of a box and leaves it with Tab, because the code is checked against
    // its catalogue on leaving, not while it is typed.
    auto escribir = [this](const char* caja, const QString& texto) {
        Enfocar(caja);
        C<QLineEdit>(caja)->selectAll();
        Teclear(texto);
        Pulsar(Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    escribir("txtCodProv", QStringLiteral("5"));
    EXPECT_EQ(D().provo(), 5);
    EXPECT_EQ(C<QLineEdit>("txtCodProv")->text(), QStringLiteral("05"));
    // The valid code before it raised the flag. It is lowered so that the check below can tell
    // whether the unknown code counted as a change.
    D().Modificado = false;
    // Spanish province codes run from 01 to 52, so 77 is unknown. The box goes back to the 05 it
    // had, padded to two digits, and the record keeps 5.
    escribir("txtCodProv", QStringLiteral("77"));
    EXPECT_EQ(D().provo(), 5) << "an unknown province gives way to the previous one";
    EXPECT_EQ(C<QLineEdit>("txtCodProv")->text(), QStringLiteral("05"));
    EXPECT_FALSE(D().Modificado);

    escribir("txtClave", QStringLiteral("b"));
    EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("B")) << "typed in capitals";
    escribir("txtClave", QStringLiteral("Z"));
    EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("B"));
    EXPECT_EQ(C<QLineEdit>("txtClave")->text(), QStringLiteral("B"));

    Enfocar("chkNoResidente");
    Pulsar(Qt::Key_Space);
    escribir("txtPais", QStringLiteral("999"));
    EXPECT_EQ(D().texto(T::paiso).trimmed(), QString()) << "a country not in the catalogue is not stored";
    EXPECT_EQ(C<QLineEdit>("txtPais")->text(), QString());
}

TEST_F(PantallaDeclarados, ATypedCountryTakesTheCodesOfItsYear)
{
    TeclasDelPrograma teclas;
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        const char* tecleado;
        const char* caja;     // after Tab
        const char* guardado; // paiso
        const char* fuera;    // a code the list lacks, which is said so
    };
    // The year decides the kind of code. From 2008 a country has letters, shown and stored in
    // capitals. Up to 2007 it has digits, shown padded to three but stored without padding, so 4
    // appears as "004" and stays "4" in the record. A rejected code leaves the box empty and a
    // single blank in the record.
    const Caso casos[] = {
        {"letters from 2008, in capitals", 2015, "fr", "FR", "FR", ""},
        {"an unknown letter code is not stored", 2015, "QQ", "", " ", "QQ"},
        {"digits are no code from 2008", 2015, "4", "", " ", ""},
        {"letters in 2008", 2008, "DK", "DK", "DK", ""},
        {"digits up to 2007", 2007, "4", "004", "4", ""},
        {"letters are no code up to 2007", 2007, "FR", "", " ", ""},
    };
    // Enter opens the list at the code typed (the fixture's 2015).
    Abrir();
    pantalla->cmdCrearDeclarado_Click();
    Enfocar("chkNoResidente");
    Pulsar(Qt::Key_Space);
    Enfocar("txtPais");
    QString senalado;
    // Reads which row the list has marked as it opens, then closes it without choosing. The first
    // character of the row's key is dropped to get the code. Because nothing is chosen, the IT
    // found in the record afterwards comes from the typed text.
    modales->AlMostrarse<frmContenedorLista_347>([&senalado](frmContenedorLista_347& v) {
        if (QTreeWidgetItem* fila = v.lsvLista->currentItem())
            senalado = ui::ListView::key(fila).mid(1);
        v.reject();
    });
    Teclear(QStringLiteral("it"));
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(senalado, QStringLiteral("IT"));
    EXPECT_EQ(D().texto(T::paiso), QStringLiteral("IT"));
    pantalla->cmdCancelar_Click();
    pantalla->close();

    qint32 abierto = 2015;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        if (c.ejercicio != abierto)
            DeclaradosFixture::Abrir(abierto = c.ejercicio);
        Abrir();
        pantalla->cmdCrearDeclarado_Click();
        Enfocar("chkNoResidente");
        Pulsar(Qt::Key_Space);
        Enfocar("txtPais");
        Teclear(QString::fromLatin1(c.tecleado));
        // Emptied after typing and before Tab, so the comparison holds just what leaving the box
        // says.
        modales->mensajes.clear();
        Pulsar(Qt::Key_Tab);
        ASSERT_TRUE(EsperarPendientes());
        // An empty `fuera` stands for a case that must say nothing, so the expected text is then
        // empty too and an unwanted message fails the test.
        const QString aviso = *c.fuera ? QStringLiteral("El código de país «%1» no está en la lista.")
                                             .arg(QLatin1String(c.fuera))
                                       : QString();
        EXPECT_EQ(modales->mensajes.join(QLatin1Char('\n')).toStdString(), aviso.toStdString());
        EXPECT_EQ(C<QLineEdit>("txtPais")->text(), QString::fromLatin1(c.caja));
        EXPECT_EQ(D().texto(T::paiso), QString::fromLatin1(c.guardado));
        // A rejected code doesn't hold the focus: Tab goes on to the name in every case, unlike a
        // refused amount, which takes the focus back.
        EXPECT_EQ(Foco()->objectName(), QStringLiteral("txtNombre"));
        pantalla->cmdCancelar_Click();
        pantalla->close();
    }
}

TEST_F(PantallaDeclarados, ACodeTypedAndLeftDoesWhatPickingItDoes)
{
    TeclasDelPrograma teclas;
    struct Caso
    {
        const char* name;
        const char* caja;
        const char* boton;
        const char* codigo;
        bool noResidente;
    };
    const Caso casos[] = {
        {"province", "txtCodProv", "picProvincia", "01", false},
        {"operation key", "txtClave", "picClave", "B", false},
        // The party holds an EU country and its VAT number beforehand.
        {"country", "txtPais", "picPais", "DE", true},
    };
    // Everything either way of entering a code may touch.
    auto estado = [this] {
        // A snapshot as a list of texts: four codes of the record, the province and the change
        // flag, the contents of each box and whether it is open, and last the focus. Two of these
        // are compared as they are, so the test states no expected values of its own.
        QStringList r;
        for (T campo : {T::claveopo, T::paiso, T::siglaspaisintra, T::nifpaisintra})
            r << D().texto(campo);
        r << QString::number(D().provo()) << QString::number(D().Modificado);
        for (const char* caja : {"txtCodProv", "txtNomPro", "txtClave", "txtClaveDes", "txtPais", "txtPaisSiglas",
                                 "txtNombrePais", "txtNifIntra"})
            r << QString::fromLatin1(caja) + QLatin1Char('=') + C<QLineEdit>(caja)->text()
                     + (C<QLineEdit>(caja)->isEnabled() ? QString() : QStringLiteral(" (off)"));
        r << QStringLiteral("cnuImpMet") + (C<CajaNum>("cnuImpMet")->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // The focus is read after pending work is done, since closing a list can move it later.
        // This has to be an `EXPECT`, because an `ASSERT` can't be used in a lambda that returns a
        // value.
        EXPECT_TRUE(EsperarPendientes());
        r << QStringLiteral("focus=") + (Foco() ? Foco()->objectName() : QString());
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QStringList despues[2];
        // Round 0 picks the code from the list and round 1 types it, each on a new screen and a
        // new party, so that neither starts from what the other left.
        for (int tecleado = 0; tecleado < 2; ++tecleado) {
            Abrir();
            pantalla->cmdCrearDeclarado_Click();
            // A Slovak VAT number is in place before the country is changed, so the comparison
            // also shows whether both ways treat that earlier EU data alike.
            if (c.noResidente) {
                Enfocar("chkNoResidente");
                Pulsar(Qt::Key_Space);
                modales->ElegirEnLista(QStringLiteral("FR"));
                C<QToolButton>("picPais")->click();
                modales->ElegirEnLista(QStringLiteral("SK"));
                C<QToolButton>("picPaisSiglas")->click();
                Enfocar("txtNifIntra");
                Teclear(QStringLiteral("1234567890"));
                Pulsar(Qt::Key_Tab);
                ASSERT_EQ(D().texto(T::nifpaisintra), QStringLiteral("1234567890"));
            }
            // Lowered after the preparation, so the flag in the snapshot tells what entering the
            // code did and not what came before it.
            D().Modificado = false;
            if (tecleado) {
                Enfocar(c.caja);
                C<QLineEdit>(c.caja)->selectAll();
                Teclear(QString::fromLatin1(c.codigo));
                Pulsar(Qt::Key_Tab);
            } else {
                Enfocar(c.boton);
                modales->ElegirEnLista(QString::fromLatin1(c.codigo));
                Pulsar(Qt::Key_Return);
            }
            despues[tecleado] = estado();
            pantalla->cmdCancelar_Click();
            pantalla->close();
            QCoreApplication::processEvents();
        }
        // Joined by line breaks so that a failure prints the two snapshots line by line and the
        // field that differs is easy to find.
        EXPECT_EQ(despues[1].join(QLatin1Char('\n')).toStdString(), despues[0].join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(PantallaDeclarados, Before2008CountriesShowWithThreeDigitsAndKeysFAndGAreRefused)
{
    DeclaradosFixture::Abrir(2007);
    PartidaValida();
    D().NoRes = QStringLiteral("X");
    D().setProvo(0);
    // Put straight into the record as a bare 4, the form in which these years store it; the
    // padding to "004" is added for display.
    D().setTexto(T::paiso, QStringLiteral("4"));
    Guardar();
    Abrir();
    EXPECT_EQ(C<QLineEdit>("txtPais")->text(), QStringLiteral("004"));
    pantalla->cmdEditar_Click();
    Enfocar("txtClave");
    C<QLineEdit>("txtClave")->selectAll();
    Teclear(QStringLiteral("F"));
    Pulsar(Qt::Key_Tab);
    // The refused F gives way to the key the party had, A, as an unknown key does in later years.
    EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("A"));
    EXPECT_FALSE(C<CajaNum>("cnuImpMet")->isEnabled()) << "no cash amount before 2008";
}

TEST_F(PantallaDeclarados, AClickedRowIsTheOneDeletedAndTheOneEdited)
{
    const qint32 uno = Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    const qint32 dos = Partida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
    const qint32 tres = Partida(QStringLiteral("12345678Z"), QStringLiteral("THREE"));
    Abrir();
    auto* lista = C<ui::ListView>("lsvDeclarados");
    ClicEnFila(lista, QStringLiteral("ONE"));
    EXPECT_EQ(D().codope, uno);
    ClicEnFila(lista, QStringLiteral("TWO"));
    EXPECT_EQ(D().codope, dos);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("TWO"));
    modales->ResponderMensaje(true);
    // The middle row is deleted right after two clicks on different rows, so an action on an
    // earlier choice, or on the first or last row, would remove the wrong party and be noticed.
    pantalla->cmdEliminar_Click();
    EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM tOperadores WHERE codope = ?"), {dos}).toLong(), 0);
    EXPECT_EQ(Filas("tOperadores"), 2) << "ONE and THREE stay";

    ClicEnFila(lista, QStringLiteral("ONE"));
    ClicEnFila(lista, QStringLiteral("THREE"));
    pantalla->cmdEditar_Click();
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 2);
    EXPECT_EQ(D().codope, tres);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("THREE"));
}

// A save changes the saved party's row alone, in a list of any length: the
// other rows stay the rows they were, the saved one is refreshed (or added)
// as stored, named for a screen reader and current. A refill names each row
// before it goes in, so the list hears of no change beyond the inserts.
TEST_F(PantallaDeclarados, ASaveRefreshesTheSavedRowAndLeavesTheOthers)
{
    const qint32 uno = Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    Partida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
    Partida(QStringLiteral("12345678Z"), QStringLiteral("THREE"));
    Abrir();
    auto* lista = C<ui::ListView>("lsvDeclarados");
    // Gives -1 when there is no current row, so the comparison with `codope` fails cleanly and the
    // test does not crash.
    auto claveDeFila = [](const QTreeWidgetItem* fila) { return fila ? fila->text(0).toInt() : -1; };
    // Marks the rows that exist now. `FilasMarcadas` later lists the names in order and puts a "*"
    // after any row without the mark, which tells a row that was kept from one made again with the
    // same text.
    MarcarFilas(lista);

    struct Caso
    {
        const char* name;
        bool nueva;
        const char* nif;
        const char* nombre;
        const char* filas; // "*": a row made anew
        const char* leida;
    };
    // The cases build on each other in one list: the second starts from the three rows the first
    // one left, with ONE already renamed, and adds a fourth at the end.
    const Caso casos[] = {
        {"an edited party: its row in place", false, "11111111H", "UNO BIS", "UNO BIS,TWO,THREE",
         "11111111H UNO BIS"},
        {"a new party: one row more, last", true, "87654321X", "CUATRO", "UNO BIS,TWO,THREE,CUATRO*",
         "87654321X CUATRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        if (c.nueva) {
            pantalla->cmdCrearDeclarado_Click();
            PartidaValida(QString::fromLatin1(c.nif), QString::fromLatin1(c.nombre));
        } else {
            ClicEnFila(lista, QStringLiteral("ONE"));
            pantalla->cmdEditar_Click();
            ASSERT_EQ(D().codope, uno);
            Enfocar("txtNombre");
            C<QLineEdit>("txtNombre")->selectAll();
            Teclear(QString::fromLatin1(c.nombre));
            Pulsar(Qt::Key_Tab);
        }
        // The new party is written straight into the record and not typed, so the change is
        // declared by hand for both cases.
        D().Modificado = true;
        pantalla->cmdGuardar_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(errores.empty());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, ModoDeclaradosConsulta);
        EXPECT_EQ(FilasMarcadas(lista), c.filas);
        EXPECT_EQ(FilaResaltada(lista), c.nombre);
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), c.leida);
        EXPECT_EQ(D().codope, claveDeFila(lista->currentItem()));
        EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QString::number(lista->itemCount()));
        // The row just added has no mark yet. Marking again makes it count as an existing row in
        // the next round.
        MarcarFilas(lista);
    }

    // The list filled again, as the screen fills it when it opens.
    int cambios = 0;
    // A text set on a row already in the list is announced by `dataChanged`, one set before the
    // row goes in is not. Counting the signal therefore shows that a refill names its rows first.
    QObject::connect(lista->model(), &QAbstractItemModel::dataChanged, lista, [&cambios] { ++cambios; });
    pantalla->ActualizarModo();
    EXPECT_EQ(FilasMarcadas(lista), "UNO BIS*,TWO*,THREE*,CUATRO*");
    EXPECT_EQ(cambios, 0) << "rows named before they went in";
    EXPECT_EQ(NombreFilaActual(lista).toStdString(), "87654321X CUATRO");
}

// Each command reads again only the row of the party it stored or deleted:
// a name changed in the store behind the list (ZED) shows only once the list
// is read whole. The rows stay the rows they were, in the order shown, and
// the party chosen after each command is the one a fill of the whole list
// would choose. Closing the screen lets the list go.
TEST_F(PantallaDeclarados, EachCommandReadsOnlyTheRowOfThePartyItChanged)
{
    const qint32 zed = Partida(QStringLiteral("00000001R"), QStringLiteral("ZED"));
    Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    Partida(QStringLiteral("22222222J"), QStringLiteral("TWO"));
    Partida(QStringLiteral("12345678Z"), QStringLiteral("THREE"));
    Partida(QStringLiteral("87654321X"), QStringLiteral("FOUR"));
    Abrir();
    auto* lista = C<ui::ListView>("lsvDeclarados");
    QTest::mouseClick(C<QLabel>("lblNombreLista"), Qt::LeftButton);
    // Changes the row in the store without telling the screen. As long as the list still says ZED,
    // that row has not been read again.
    Base().execute(QStringLiteral("UPDATE tOperadores SET razon = 'ZED CHANGED' WHERE codope = ?"), {zed});

    auto renombrar = [this](const QString& nombre) {
        Enfocar("txtNombre");
        C<QLineEdit>("txtNombre")->selectAll();
        Teclear(nombre);
        Pulsar(Qt::Key_Tab);
    };
    struct Caso
    {
        const char* name;
        const char* elegida; // the row clicked first
        std::function<void()> orden;
        const char* filas; // "*": a row made anew
        const char* actual;
        int modo = ModoDeclaradosConsulta;
    };
    // One list runs through all the cases, each starting from the rows the one before left. Sorted
    // by name it begins as FOUR, ONE, THREE, TWO, ZED; saving TWO as ABC moves that same row to
    // the front, and NEW goes in between FOUR and ONE as the one row made anew.
    const Caso casos[] = {
        {"Crear, then Cancelar: the newest party", "ONE",
         [&] {
             pantalla->cmdCrearDeclarado_Click();
             EXPECT_FALSE(lista->isEnabled());
             pantalla->cmdCancelar_Click();
         },
         "FOUR,ONE,THREE,TWO,ZED", "FOUR"},
        {"Editar, then Cancelar: the party edited", "TWO",
         [&] {
             pantalla->cmdEditar_Click();
             renombrar(QStringLiteral("NOT SAVED"));
             pantalla->cmdCancelar_Click();
         },
         "FOUR,ONE,THREE,TWO,ZED", "TWO"},
        {"an edited party saved: its row, moved by its name", "TWO",
         [&] {
             pantalla->cmdEditar_Click();
             renombrar(QStringLiteral("ABC"));
             pantalla->cmdGuardar_Click();
         },
         "ABC,FOUR,ONE,THREE,ZED", "ABC"},
        {"a new party saved: one row more", "ONE",
         [&] {
             pantalla->cmdCrearDeclarado_Click();
             PartidaValida(QStringLiteral("33333333P"), QStringLiteral("NEW"));
             // The party was written into the record behind the screen, so the boxes are brought
             // into line with it before the save.
             pantalla->MostrarDeclarado();
             D().Modificado = true;
             pantalla->cmdGuardar_Click();
         },
         "ABC,FOUR,NEW*,ONE,THREE,ZED", "NEW"},
        {"Eliminar: the row goes, the next one shown", "ONE",
         [&] {
             // Eliminar asks first, so the answer is prepared here. THREE is the row below ONE and
             // becomes current, and the mode stays at `ModoDeclaradosBorrado` where the other
             // commands end in `ModoDeclaradosConsulta`.
             modales->ResponderMensaje(true);
             pantalla->cmdEliminar_Click();
         },
         "ABC,FOUR,NEW,THREE,ZED", "THREE", ModoDeclaradosBorrado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ClicEnFila(lista, QString::fromLatin1(c.elegida));
        // The marks are set after the click and right before the command, so a "*" can come from
        // the command alone.
        MarcarFilas(lista);
        c.orden();
        QCoreApplication::processEvents();
        EXPECT_TRUE(errores.empty());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, c.modo);
        EXPECT_EQ(FilasMarcadas(lista), c.filas);
        EXPECT_EQ(FilaResaltada(lista), c.actual);
        EXPECT_EQ(C<QLineEdit>("txtNombre")->text().toStdString(), c.actual);
        EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QString::number(lista->itemCount()));
        EXPECT_TRUE(lista->isEnabled());
    }

    // The same list filled whole: every row is new, and the name changed in the store appears at
    // last.
    pantalla->ActualizarModo();
    EXPECT_EQ(FilasMarcadas(lista), "ABC*,FOUR*,NEW*,THREE*,ZED CHANGED*") << "a fill reads every row";
    pantalla->close();
    EXPECT_TRUE(D().BufferDeclarados.isNull()) << "the list goes with the screen";
}

// The last party deleted leaves an empty list, which a new party fills
// again; a screen destroyed without closing lets its list go too.
TEST_F(PantallaDeclarados, TheLastPartyDeletedAndTheFirstOneSaved)
{
    Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    Abrir();
    auto* lista = C<ui::ListView>("lsvDeclarados");
    modales->ResponderMensaje(true);
    pantalla->cmdEliminar_Click();
    // With no party left the list is disabled, the frame is blank and the list's buffer is
    // released, even though the screen is still open.
    EXPECT_EQ(lista->itemCount(), 0);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_TRUE(D().BufferDeclarados.isNull());
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QString());
    EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("0"));

    pantalla->cmdCrearDeclarado_Click();
    PartidaValida(QStringLiteral("22222222J"), QStringLiteral("TWO"));
    D().Modificado = true;
    pantalla->cmdGuardar_Click();
    EXPECT_TRUE(errores.empty());
    EXPECT_EQ(FilaResaltada(lista), "TWO");
    EXPECT_TRUE(lista->isEnabled());
    // Eliminar works again once there is a party to act on, so the empty state did not stick.
    EXPECT_TRUE(C<QPushButton>("cmdEliminar")->isEnabled());
    EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("1"));

    // Destroys the screen without sending it a close event, so whatever releases the buffer can't
    // rely on closing alone. `pantalla` turns null, and `TearDown` has nothing left to close.
    delete pantalla;
    EXPECT_TRUE(D().BufferDeclarados.isNull());
}

TEST_F(PantallaDeclarados, ArrowKeysMoveTheHighlightAndTheRowActedOnAsOne)
{
    const qint32 uno = Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    const qint32 dos = Partida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
    const qint32 tres = Partida(QStringLiteral("12345678Z"), QStringLiteral("THREE"));
    Abrir();
    auto* lista = C<ui::ListView>("lsvDeclarados");
    // Returns the name in the highlighted row, or the number of rows highlighted when it isn't
    // exactly one, so that a failure shows whether none or several were selected.
    auto resaltada = [lista] {
        const auto filas = lista->selectedItems();
        return filas.size() == 1 ? filas.first()->text(3) : QStringLiteral("%1 rows").arg(filas.size());
    };
    // As the screen opens (the newest party highlighted), and after a click.
    EXPECT_EQ(resaltada(), QStringLiteral("THREE"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(resaltada(), QStringLiteral("TWO"));
    EXPECT_EQ(D().codope, dos);
    ClicEnFila(lista, QStringLiteral("ONE"));
    struct Paso
    {
        Qt::Key tecla;
        const char* fila;
        qint32 clave;
    };
    // Starts from ONE, clicked just before: Down gives TWO, Down THREE, Up TWO, Home ONE and End
    // THREE. Each step depends on where the one before stopped.
    const Paso pasos[] = {{Qt::Key_Down, "TWO", dos},  {Qt::Key_Down, "THREE", tres}, {Qt::Key_Up, "TWO", dos},
                          {Qt::Key_Home, "ONE", uno},  {Qt::Key_End, "THREE", tres}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.fila);
        QTest::keyClick(lista, p.tecla);
        QCoreApplication::processEvents();
        EXPECT_EQ(resaltada(), QString::fromLatin1(p.fila));
        // Qt keeps the current row and the selected rows apart, and they can differ. Both are
        // compared, together with the record and the name box, because the commands must act on
        // the row the user sees highlighted.
        EXPECT_EQ(lista->currentItem() ? lista->currentItem()->text(3) : QString(), QString::fromLatin1(p.fila));
        EXPECT_EQ(D().codope, p.clave);
        EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QString::fromLatin1(p.fila));
    }
    // From THREE, where the steps ended, to TWO, so Editar is tried on a row reached by key alone.
    // Home then does the same for Eliminar with ONE.
    QTest::keyClick(lista, Qt::Key_Up);
    pantalla->cmdEditar_Click();
    EXPECT_EQ(D().codope, dos) << "Editar acts on the highlighted row";
    pantalla->cmdCancelar_Click();
    QTest::keyClick(lista, Qt::Key_Home);
    modales->ResponderMensaje(true);
    pantalla->cmdEliminar_Click();
    EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM tOperadores WHERE codope = ?"), {uno}).toLong(), 0)
        << "Eliminar deletes the highlighted row";
}

// A screen reader reads a party by its NIF and name, however the row became
// current, and each column by the heading its strip shows, in either language.
TEST_F(PantallaDeclarados, RowsAreReadByNifAndNameAndColumnsByTheirHeadings)
{
    Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    Partida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
    for (std::int32_t offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        Abrir();
        auto* lista = C<ui::ListView>("lsvDeclarados");
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), "00000000T TWO");
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Up);
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), "11111111H ONE");
        ClicEnFila(lista, QStringLiteral("TWO"));
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), "00000000T TWO");
        // The expected headings are read from the labels above the list, so they follow the
        // language without being written twice. The first column has no label and is expected to
        // be unnamed.
        EXPECT_EQ(NombresColumnas(lista).join(u'|').toStdString(),
                  QStringList({QString(), pantalla->lblNifLista->text().trimmed(),
                               pantalla->lblNombreLista->text().trimmed(), pantalla->lblClaveLista->text().trimmed(),
                               pantalla->lblImporteLista->text().trimmed()})
                      .join(u'|')
                      .toStdString());
        pantalla->close();
        QCoreApplication::processEvents();
    }
    OffsetIdioma = 0;
}

TEST_F(PantallaDeclarados, TheKeyChosenBeforeTheProvinceLeavesThePartyResident)
{
    TeclasDelPrograma teclas;
    struct Caso
    {
        const char* name;
        bool lista; // the pick list, or typed and Tab
    };
    const Caso casos[] = {{"key typed, then Tab", false}, {"key from the pick list", true}};
    Abrir();
    EXPECT_FALSE(C<QCheckBox>("chkNoResidente")->isChecked()) << "no party is shown";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The first case ends in a refused save that leaves its error behind; cleared here, the
        // count of one below belongs to the current case.
        errores.clear();
        Enfocar("cmdCrearDeclarado");
        Pulsar(Qt::Key_Space);
        auto* noRes = C<QCheckBox>("chkNoResidente");
        if (c.lista) {
            IrA("picClave");
            modales->ElegirEnLista(QStringLiteral("A"));
            Pulsar(Qt::Key_Return);
        } else {
            IrA("txtClave");
            Teclear(QStringLiteral("A"));
            Pulsar(Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("A"));
        EXPECT_FALSE(noRes->isChecked()) << "nobody ticked it";
        EXPECT_EQ(D().NoRes, QString());
        EXPECT_TRUE(C<QLineEdit>("txtCodProv")->isEnabled());
        EXPECT_TRUE(C<QLineEdit>("txtNif")->isEnabled());
        EXPECT_FALSE(C<QLineEdit>("txtPais")->isEnabled());

        Enfocar("txtNif");
        Teclear(QStringLiteral("12345678A"));
        Pulsar(Qt::Key_Tab);
        Enfocar("txtNombre");
        Teclear(QStringLiteral("WRONG"));
        Pulsar(Qt::Key_Tab);
        Enfocar("cnuImpOpeT1");
        Teclear(QStringLiteral("100"));
        Pulsar(Qt::Key_Tab);
        pantalla->cmdGuardar_Click();
        ASSERT_EQ(errores.size(), 1u);
        // The first pair is the one the same wrong NIF gives by itself in another test. The save
        // must report just these two faults and store nothing.
        EXPECT_EQ(Faltas(errores[0]), (std::vector<std::pair<int, int>>{{3, 0}, {2, 11}}));
        EXPECT_EQ(Filas("tOperadores"), 0);
        pantalla->cmdCancelar_Click();
        EXPECT_FALSE(noRes->isChecked()) << "the list is empty again";
        ASSERT_NE(Foco(), nullptr);
        // The list is empty, so the keyboard returns to Crear and the next case can start from
        // there with Space.
        EXPECT_EQ(Foco()->objectName(), QStringLiteral("cmdCrearDeclarado"));
    }
}

TEST_F(PantallaDeclarados, AKeyChosenFromItsListMovesOnToTheNextBox)
{
    TeclasDelPrograma teclas;
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        const char* siguiente;
    };
    const Caso casos[] = {
        {"2015: the cash-criterion flag", 2015, "chkOpeCaja"},
        {"2010: no flags, the cash amount", 2010, "cnuImpMet"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The fixture opens 2015 by itself, so the first case needs no call.
        if (c.ejercicio != 2015)
            DeclaradosFixture::Abrir(c.ejercicio);
        Abrir();
        pantalla->cmdCrearDeclarado_Click();
        Enfocar("picClave");
        modales->ElegirEnLista(QStringLiteral("B"));
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(D().texto(T::claveopo), QStringLiteral("B"));
        // The focus moves on after the list has closed, hence the wait. The focus may be null for
        // a moment in between, which the condition checks before reading its name.
        EXPECT_TRUE(Esperar([this, &c] { return Foco() && Foco()->objectName() == QLatin1String(c.siguiente); }))
            << qPrintable(Foco() ? Foco()->objectName() : QString());
        pantalla->cmdCancelar_Click();
        pantalla->close();
    }
}

TEST_F(PantallaDeclarados, TheKeyBoxFollowsTheOperationFlagsInTabOrder)
{
    Abrir();
    pantalla->cmdCrearDeclarado_Click();
    // Starts at the last of the operation flags, from which one Tab leads to the key box and the
    // next to its pick button.
    Enfocar("chkArrendamiento");
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("txtClave"));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(Foco()->objectName(), QStringLiteral("picClave"));
}

TEST_F(PantallaDeclarados, LeavingWithATypedPartyAsksFirst)
{
    // A local object, so it is destroyed when the test ends, before `TearDown`, together with any
    // screen still inside. `pantalla` is then null and is not closed a second time.
    QMdiArea area; // the main window closes its working screens this way
    pantalla = new frmDeclarados_347;
    QMdiSubWindow* ventana = area.addSubWindow(pantalla);
    // An accepted close destroys the subwindow and the screen in it, so a pointer that is still
    // set after `closeAllSubWindows` means the close was refused.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    ventana->show();
    pantalla->cmdCrearDeclarado_Click();
    Enfocar("txtNombre");
    Teclear(QStringLiteral("TYPED"));
    Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(D().Modificado);

    QString pregunta;
    // The question is declined first and accepted second, on the same typed party: the first close
    // must keep the screen, the mode 4 and the text, and the second must let them go and store
    // nothing.
    modales->ResponderMensaje(false, &pregunta);
    area.closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_EQ(pregunta, TablaCadenas::instancia().texto(411));
    ASSERT_FALSE(pantalla.isNull()) << "declined: the screen stays with what was typed";
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 4);
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("TYPED"));

    modales->ResponderMensaje(true);
    area.closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(Filas("tOperadores"), 0);

    // Nothing typed: no question.
    pantalla = new frmDeclarados_347;
    area.addSubWindow(pantalla)->show();
    // In creation mode but with nothing entered, so being in that mode is not in itself a reason
    // to ask. No answer is prepared, and the screen has to go at once.
    pantalla->cmdCrearDeclarado_Click();
    area.closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// Closed by Ctrl+Q or the close box while the name is still being typed:
// what the box holds counts as typed, so the question comes all the same.
TEST_F(PantallaDeclarados, LeavingWhileStillTypingInABoxAsksFirst)
{
    QMdiArea area;
    pantalla = new frmDeclarados_347;
    QMdiSubWindow* ventana = area.addSubWindow(pantalla);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    ventana->show();
    QApplication::setActiveWindow(&area);
    pantalla->cmdCrearDeclarado_Click();
    Enfocar("txtNombre");
    // No Tab follows, so the text is in the box and has not been handed over by leaving it. The
    // close must take it into account before deciding whether to ask.
    Teclear(QStringLiteral("TYPED"));

    QString pregunta;
    modales->ResponderMensaje(false, &pregunta);
    area.closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_EQ(pregunta, TablaCadenas::instancia().texto(411));
    ASSERT_FALSE(pantalla.isNull()) << "declined: the screen stays with what was typed";
    EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("TYPED"));
    // Asks the area for its own focused descendant, which doesn't depend on which window is active
    // after the question closes.
    EXPECT_EQ(area.focusWidget(), C("txtNombre")) << "back in the box being typed in";

    modales->ResponderMensaje(true);
    area.closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(Filas("tOperadores"), 0);
}

TEST_F(PantallaDeclarados, GoingBackToTheDeclarationsClosesTheOpenDeclaration)
{
    bool declaraciones = false;
    General::RegistrarPantalla(NombrePantalla::frmDeclaraciones_347, [&declaraciones] { declaraciones = true; });
    Abrir();
    EXPECT_EQ(cGeneral::instancia().EjercicioDeclaracion(), 2015);
    QTest::mouseClick(C<QPushButton>("cmdCerrar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(declaraciones);
    // The year falls back to 0 and the currency to "E" once the declaration is closed; before the
    // click the year was 2015.
    EXPECT_EQ(cGeneral::instancia().EjercicioDeclaracion(), 0);
    EXPECT_EQ(cGeneral::instancia().MonedaDeclaracion(), QStringLiteral("E"));
    // The registered function refers to a local variable of this test, so it has to be removed
    // before the test returns.
    General::RegistrarPantalla(NombrePantalla::frmDeclaraciones_347, {});
}

// A party another copy of the program deleted (a second connection, at the
// moment each case gives) is met by a click, an arrow key or a command: the
// user is told in the program's words (never the error report), the row
// leaves the list and the count follows, the list goes on from the row below
// with the frame showing that row's party, and nothing is stored.
TEST_F(PantallaDeclarados, APartyAnotherCopyDeletedLeavesTheListWhenMet)
{
    auto borrar = [this](qint32 clave) {
        Base().execute(QStringLiteral("DELETE FROM tOperadores WHERE codope = ?"), {clave});
    };
    auto renombrar = [this](const QString& nombre) {
        Enfocar("txtNombre");
        C<QLineEdit>("txtNombre")->selectAll();
        Teclear(nombre);
        Pulsar(Qt::Key_Tab);
    };
    // Declared before the cases because their functions hold a reference to it. It is set again
    // for each screen, as the list of the last one is destroyed with it.
    ui::ListView* lista = nullptr;
    auto Nombres = [&lista] {
        QStringList r;
        for (int i = 1; i <= lista->itemCount(); ++i)
            r << lista->item(i)->text(3);
        return r;
    };
    struct Caso
    {
        const char* name;
        std::function<void(qint32 dos)> orden;
    };
    // Each case deletes TWO at a different moment: before the row is chosen, while it is current,
    // or in the middle of an edit. The order inside each function is the test itself. TWO is the
    // middle row, so the list must go on from THREE, the one below it.
    const Caso casos[] = {
        {"a click",
         [&](qint32 dos) {
             borrar(dos);
             ClicEnFila(lista, QStringLiteral("TWO"));
         }},
        {"an arrow key",
         [&](qint32 dos) {
             ClicEnFila(lista, QStringLiteral("ONE"));
             borrar(dos);
             lista->setFocus();
             QTest::keyClick(lista, Qt::Key_Down);
         }},
        {"Editar",
         [&](qint32 dos) {
             ClicEnFila(lista, QStringLiteral("TWO"));
             borrar(dos);
             QTest::mouseClick(C<QPushButton>("cmdEditar"), Qt::LeftButton);
         }},
        {"Guardar",
         [&](qint32 dos) {
             ClicEnFila(lista, QStringLiteral("TWO"));
             QTest::mouseClick(C<QPushButton>("cmdEditar"), Qt::LeftButton);
             renombrar(QStringLiteral("CHANGED"));
             borrar(dos);
             QTest::mouseClick(C<QPushButton>("cmdGuardar"), Qt::LeftButton);
         }},
        {"Eliminar",
         [&](qint32 dos) {
             ClicEnFila(lista, QStringLiteral("TWO"));
             borrar(dos);
             // The user has already agreed to the deletion when it turns out that the party is
             // gone, so this case needs an answer of its own before the notice.
             modales->ResponderMensaje(true);
             QTest::mouseClick(C<QPushButton>("cmdEliminar"), Qt::LeftButton);
         }},
        {"Cancelar",
         [&](qint32 dos) {
             ClicEnFila(lista, QStringLiteral("TWO"));
             QTest::mouseClick(C<QPushButton>("cmdEditar"), Qt::LeftButton);
             renombrar(QStringLiteral("CHANGED"));
             borrar(dos);
             QTest::mouseClick(C<QPushButton>("cmdCancelar"), Qt::LeftButton);
         }},
    };
    const QString aviso = TablaCadenas::instancia().texto(786);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same three parties. The current key is set to 0 as well, so
        // that no party of the case before is taken as the one to show.
        Base().execute(QStringLiteral("DELETE FROM tOperadores"));
        Partida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
        const qint32 dos = Partida(QStringLiteral("22222222J"), QStringLiteral("TWO"));
        Partida(QStringLiteral("12345678Z"), QStringLiteral("THREE"));
        D().codope = 0;
        Abrir();
        lista = C<ui::ListView>("lsvDeclarados");
        modales->mensajes.clear();
        modales->ventanas.clear();
        c.orden(dos);
        // The failure prints the windows that opened, the messages and the last faults, since a
        // missing notice usually means that something else came up in its place.
        ASSERT_TRUE(Esperar([&] { return modales->mensajes.contains(aviso); }))
            << modales->ventanas.join(u' ').toStdString() << ": " << modales->mensajes.join(u'|').toStdString()
            << (errores.empty() ? std::string() : ::testing::PrintToString(Faltas(errores.back())));
        EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
        EXPECT_EQ(Nombres(), QStringList({QStringLiteral("ONE"), QStringLiteral("THREE")}));
        EXPECT_EQ(C<QLineEdit>("txtDeclarados")->text(), QStringLiteral("2"));
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, ModoDeclaradosConsulta);
        EXPECT_EQ(FilaResaltada(lista), "THREE");
        EXPECT_EQ(C<QLineEdit>("txtNombre")->text(), QStringLiteral("THREE"));
        // Two rows, and none named CHANGED: a save on a party that is gone must not bring it back
        // as a new one.
        EXPECT_EQ(Filas("tOperadores"), 2);
        EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM tOperadores WHERE razon = 'CHANGED'")).toLong(), 0);
        D().Modificado = false;
        pantalla->close();
        // Waits until the screen is really destroyed, because the next case assigns a new one to
        // the same pointer and empties the table under it.
        ASSERT_TRUE(Esperar([&] { return pantalla.isNull(); }));
    }
}
