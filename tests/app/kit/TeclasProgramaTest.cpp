/*
 * Drives a small screen and a few dialogs with synthetic key events and checks what the keyboard
 * does there: which button Enter and Esc press, where the focus goes, which amounts are refused,
 * what Alt and AltGr type, and which letter a caption gets. The fixture shows and activates one
 * screen before each of its tests. That screen records its button clicks and the exits from its
 * amount box, and the tests compare these records with tables of cases. What arrives later, such
 * as a caption's letter or a returning focus, is awaited with Esperar before it is checked.
 */
#include "kit/BotonCancelar.h"
#include "kit/FiltroTeclas.h"
#include "kit/Mnemonicos.h"
#include "kit/GeneralListas.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/SenalesFoco.h"
#include "kit/TeclasPrograma.h"
#include "kit/frmMsgBox_347.h"

#include "platform/ui/CajaNum.h"
#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/ShellkitApp.h"
#include "support/TeclasDelPrograma.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// A working screen: an amount box, a text box and its command buttons.
class Pantalla : public QWidget
{
public:
    Pantalla()
    {
        setObjectName(QStringLiteral("frmPrueba_347"));
        auto* capas = new QVBoxLayout(this);
        // Qt chains the focus in the order children are created, so this order is the Tab order:
        // amount box, text box, cmdCrear. The tests that leave a box expect exactly these
        // neighbours.
        cnuImporte = new CajaNum(this);
        cnuImporte->setObjectName(QStringLiteral("cnuImporte"));
        cnuImporte->setEnteros(12);
        cnuImporte->setDecimales(2);
        // The refusal of a negative amount quotes this name, so the expected message further down
        // has to change with it.
        cnuImporte->setAccessibleName(QStringLiteral("Imp iva caja"));
        txtNombre = new QLineEdit(this);
        txtNombre->setObjectName(QStringLiteral("txtNombre"));
        cmdCrear = new QPushButton(QStringLiteral("Crear"), this);
        cmdCrear->setObjectName(QStringLiteral("cmdCrear"));
        picLista = new QToolButton(this);
        picLista->setObjectName(QStringLiteral("picLista"));
        // A QToolButton takes the focus by Tab alone unless told otherwise; StrongFocus lets a
        // click give it too.
        picLista->setFocusPolicy(Qt::StrongFocus);
        cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
        cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
        cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
        // The list type is written out because the pointers have different classes, and a bare
        // braced list could not deduce one.
        for (QWidget* w : std::initializer_list<QWidget*>{cnuImporte, txtNombre, cmdCrear, picLista, cmdCancelar, cmdCerrar})
            capas->addWidget(w);
        // The button is captured by value because the loop variable changes. Names are recorded
        // rather than pointers, so a double press shows up as two names in the joined text.
        for (auto* b : std::initializer_list<QAbstractButton*>{cmdCrear, picLista, cmdCancelar, cmdCerrar})
            QObject::connect(b, &QAbstractButton::clicked, [this, b] { pulsados.append(b->objectName()); });
        QObject::connect(SenalesFoco::de(cnuImporte), &SenalesFoco::salida, [this] { ++salidas; });
        // The order is a preference: Cancelar answers Esc while it is enabled, and Cerrar takes
        // over when Cancelar is grey.
        General::RegistrarBotonCancelar(this, {cmdCancelar, cmdCerrar});
        FiltroTeclas::Instalar(this);
    }
    CajaNum* cnuImporte;
    QLineEdit* txtNombre;
    QPushButton* cmdCrear;
    QToolButton* picLista;
    QPushButton* cmdCancelar;
    QPushButton* cmdCerrar;
    // Object names of the clicked buttons in click order. The screen lives through a whole test,
    // so loops over cases clear this first.
    QStringList pulsados;
    // Counts the salida signals of the amount box: a refused amount must leave it at 0, an
    // accepted one brings it to 1.
    int salidas = 0;
};

class TeclasProgramaTest : public ::testing::Test
{
protected:
    // The language, the last answer and the warning flag are globals that outlive a test, so each
    // test starts by putting them back.
    void SetUp() override
    {
        OffsetIdioma = 0;
        RespuestaMensaje = 0;
        MostrarAviso = false;
        p.show();
        p.activateWindow();
        // QApplication::focusWidget() names a widget only while its window is active, so the focus
        // checks need this wait. A failure here skips the test body.
        ASSERT_TRUE(EsperarActiva(&p));
    }
    void TearDown() override { OffsetIdioma = 0; }

    // The ASSERT leaves this helper, not the calling test. A caller that must stop as well has to
    // ask HasFatalFailure() afterwards.
    void Enfocar(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // Members are built in the order they are declared, and no QWidget can be built before the
    // QApplication exists, so this stays ahead of the screen.
    QApplication& app = shellkitApp();
    TeclasDelPrograma teclas;
    Pantalla p;
    Modales modales;
};

// A focused button is clicked and keeps the focus. From txtNombre, Enter clicks nothing and moves
// on to the next control, cmdCrear, which is not pressed by the same key.
TEST_F(TeclasProgramaTest, EnterPressesAFocusedButtonAndMovesOnFromABox)
{
    struct Caso {
        const char* name;
        const char* control;
        const char* pulsado; // empty: none
        const char* foco;    // where the focus is afterwards
    };
    const Caso casos[] = {
        {"command button", "cmdCrear", "cmdCrear", "cmdCrear"},
        {"picture button", "picLista", "picLista", "picLista"},
        {"text box", "txtNombre", "", "cmdCrear"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        p.pulsados.clear();
        auto* control = p.findChild<QWidget*>(QLatin1String(c.control));
        Enfocar(control);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(p.pulsados.join(u','), QString::fromLatin1(c.pulsado));
        // Stops here if nothing has the focus, since the next line reads a name through that
        // pointer.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
    }
}

TEST_F(TeclasProgramaTest, EscPressesTheButtonTheScreenNamedForIt)
{
    // Which buttons the case registers for Esc: the usual pair, cmdCrear alone, or none.
    enum Registro { CancelarYCerrar, Crear, Ninguno };
    struct Caso {
        const char* name;
        bool cancelarActivo;
        Registro registro;
        const char* pulsado;
    };
    const Caso casos[] = {
        {"Cancelar while it is enabled", true, CancelarYCerrar, "cmdCancelar"},
        {"Cerrar when Cancelar is grey", false, CancelarYCerrar, "cmdCerrar"},
        {"another button the screen named", true, Crear, "cmdCrear"},
        // A button is not pressed for its name alone.
        {"a screen that named none", true, Ninguno, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        p.pulsados.clear();
        p.cmdCancelar->setEnabled(c.cancelarActivo);
        // An invalid QVariant removes a dynamic property, so the registration left by the
        // constructor or the previous case is gone before this case makes its own. Without this
        // the case that names no button would still press cmdCancelar.
        p.setProperty("BotonCancelar", QVariant());
        if (c.registro == CancelarYCerrar)
            General::RegistrarBotonCancelar(&p, {p.cmdCancelar, p.cmdCerrar});
        else if (c.registro == Crear)
            General::RegistrarBotonCancelar(&p, p.cmdCrear);
        Enfocar(p.txtNombre);
        QTest::keyClick(p.txtNombre, Qt::Key_Escape);
        EXPECT_EQ(p.pulsados.join(u','), QString::fromLatin1(c.pulsado));
    }
}

// A registered button deleted while its screen lives (rebuilt, or gone with
// a part of the screen) is passed over, never pressed through a stale address.
TEST_F(TeclasProgramaTest, EscPassesOverARegisteredButtonDeletedBeforeItsScreen)
{
    struct Caso {
        const char* name;
        bool borrarPrimero;
        bool borrarSegundo;
        const char* pulsado;
    };
    const Caso casos[] = {
        {"the first one deleted: the next one", true, false, "cmdSegundo"},
        {"both deleted: none", true, true, ""},
        {"the second one deleted: the first one", false, true, "cmdPrimero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // The buttons made here are not wired to the screen's own record, so they get a list of
        // their own.
        QStringList pulsados;
        auto* primero = new QPushButton(QStringLiteral("Cancelar"), &p);
        primero->setObjectName(QStringLiteral("cmdPrimero"));
        auto* segundo = new QPushButton(QStringLiteral("Cerrar"), &p);
        segundo->setObjectName(QStringLiteral("cmdSegundo"));
        for (QPushButton* b : {primero, segundo}) {
            // A child added to a window that is already visible stays hidden until it is shown
            // itself.
            b->show();
            // The lambda refers to a list local to this iteration. Both buttons are deleted before
            // the iteration ends, so the connection does not outlive the list.
            QObject::connect(b, &QPushButton::clicked, [&pulsados, b] { pulsados.append(b->objectName()); });
        }
        // Registration has to come before the deletions, because a button that vanishes after
        // being registered is the case under test.
        General::RegistrarBotonCancelar(&p, {primero, segundo});
        if (c.borrarPrimero)
            delete primero;
        if (c.borrarSegundo)
            delete segundo;
        Enfocar(p.txtNombre);
        QTest::keyClick(p.txtNombre, Qt::Key_Escape);
        EXPECT_EQ(pulsados.join(u','), QString::fromLatin1(c.pulsado));
        // The lookup starts from a control inside the screen and must agree with what Esc pressed,
        // including a null result when both buttons are gone.
        EXPECT_EQ(General::BotonCancelar(p.txtNombre) ? General::BotonCancelar(p.txtNombre)->objectName() : QString(),
                  QString::fromLatin1(c.pulsado));
        if (!c.borrarPrimero)
            delete primero;
        if (!c.borrarSegundo)
            delete segundo;
    }
    // Puts the screen's own pair back in place of the last case's buttons, which are deleted by
    // now.
    General::RegistrarBotonCancelar(&p, {p.cmdCancelar, p.cmdCerrar});
}

// A plain QDialog rejects itself on Esc. With a registered button the key clicks that button once
// instead, and since the handler here does not close the dialog, it must still be visible.
TEST_F(TeclasProgramaTest, EscInADialogRunsItsCancelHandlerInsteadOfClosingIt)
{
    QDialog d;
    auto* caja = new QLineEdit(&d);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &d);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(&d, cancelar);
    // There is no layout, so the button is moved below the box to keep the two from overlapping.
    cancelar->move(0, 40);
    int pulsado = 0;
    // A handler that declines to close (unsaved changes kept).
    QObject::connect(cancelar, &QPushButton::clicked, [&] { ++pulsado; });
    d.show();
    d.activateWindow();
    ASSERT_TRUE(EsperarActiva(&d));
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_EQ(pulsado, 1);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(TeclasProgramaTest, MessageBoxOpensOnItsDefaultButtonAndAnswersEsc)
{
    struct Caso {
        const char* name;
        bool soloAceptar;
        std::int16_t respuesta;
    };
    const Caso casos[] = {{"notice: its only button", true, 1}, {"question: Cancelar", false, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        QString enfocado;
        QString nombre;
        // MostrarMensaje returns only after the box closes, so the key has to be sent from this
        // function, which runs while the box is open. It is set before the call for the same
        // reason.
        modales.AlMostrarse([&](QDialog& caja) {
            caja.activateWindow();
            EXPECT_TRUE(EsperarActiva(&caja));
            QWidget* foco = caja.focusWidget();
            enfocado = foco ? foco->objectName() : QString();
            nombre = caja.accessibleName();
            // With nothing focused the key goes to the box itself, so it can still close and the
            // name check below reports the problem.
            QTest::keyClick(foco ? foco : &caja, Qt::Key_Escape);
        });
        EXPECT_EQ(General::MostrarMensaje(QStringLiteral("Texto"), QStringLiteral("Titulo"), c.soloAceptar),
                  c.respuesta);
        EXPECT_EQ(enfocado, QStringLiteral("cmdAceptar"));
        EXPECT_EQ(nombre, QStringLiteral("Titulo"));
    }
}

TEST_F(TeclasProgramaTest, AmountThatIsNoAmountHereIsRefusedKeepingTextAndFocus)
{
    struct Caso {
        const char* name;
        // Whether the box accepts a minus. The first case allows it, so that the decimal point
        // alone is the reason for the refusal.
        bool signo;
        const char* tecleado;
        QString mensaje;
    };
    const Caso casos[] = {
        {"a decimal point", true, "300.25", Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407)},
        // Named by its box: some boxes take no minus in any year.
        {"a minus where the box takes none", false, "-5",
         QStringLiteral("El importe de «Imp iva caja» no puede ser negativo.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        p.salidas = 0;
        p.cnuImporte->setSigno(c.signo);
        p.cnuImporte->clear();
        Enfocar(p.cnuImporte);
        QTest::keyClicks(p.cnuImporte, QString::fromLatin1(c.tecleado));
        QString mensaje;
        // The answer is planned before Tab is pressed, because leaving the box is what opens the
        // message.
        modales.ResponderMensaje(true, &mensaje);
        QTest::keyClick(p.cnuImporte, Qt::Key_Tab);
        // No pending answers means the message has appeared and been answered. The focus is
        // awaited separately, as it comes back to the box after that.
        ASSERT_TRUE(Esperar([&] { return modales.pendientes() == 0; }));
        ASSERT_TRUE(Esperar([&] { return QApplication::focusWidget() == p.cnuImporte; }));
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(p.cnuImporte->text(), QString::fromLatin1(c.tecleado));
        // The refused text is selected whole, so the next key typed replaces it.
        EXPECT_EQ(p.cnuImporte->selectedText(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(p.salidas, 0) << "the screen must not put the held amount back";
    }
}

// The keypad's decimal key sends a period with KeypadModifier and must type a comma: "300", the
// key and "25" give "300,25". The same amount typed with an ordinary period is refused in the test
// above. Here Tab goes through and the exit is counted once.
TEST_F(TeclasProgramaTest, KeypadDecimalTypesTheCommaAndTheAmountPasses)
{
    Enfocar(p.cnuImporte);
    QTest::keyClicks(p.cnuImporte, QStringLiteral("300"));
    QTest::keyClick(p.cnuImporte, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(p.cnuImporte, QStringLiteral("25"));
    EXPECT_EQ(p.cnuImporte->text(), QStringLiteral("300,25"));
    QTest::keyClick(p.cnuImporte, Qt::Key_Tab);
    EXPECT_TRUE(Esperar([&] { return QApplication::focusWidget() == p.txtNombre; }));
    EXPECT_EQ(p.salidas, 1);
}

// Alt with a key no command takes changes no box: the letter, digit or sign
// it carries is not typed. What AltGr types arrives without Alt (or with
// Control too, or as a group switch) and is typed; Alt with a button's letter
// still presses the button.
TEST_F(TeclasProgramaTest, AltWithAKeyNoCommandTakesTypesNothingAltGrStillTypes)
{
    auto* notas = new QPlainTextEdit(&p);
    auto* lista = new QComboBox(&p);
    lista->setEditable(true);
    auto* cantidad = new QSpinBox(&p);
    for (QWidget* w : std::initializer_list<QWidget*>{notas, lista, cantidad}) {
        p.layout()->addWidget(w);
        w->show();
    }
    // Reads the text of whichever box a case uses. The last line's cast holds for the two line
    // edits of the screen, so another kind of box needs a branch of its own.
    const auto texto = [&](QWidget* caja) {
        if (caja == notas)
            return notas->toPlainText();
        if (caja == lista)
            return lista->currentText();
        if (caja == cantidad)
            return cantidad->cleanText();
        return static_cast<QLineEdit*>(caja)->text();
    };
    // Letters are given some time after the screen shows. The Alt+C case needs "&Crear" in place,
    // and Z counts as free because none of the screen's captions contains it.
    ASSERT_TRUE(Esperar([&] { return p.cmdCrear->text() == QStringLiteral("&Crear"); }));
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    struct Caso {
        const char* name;
        QWidget* caja;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* texto; // what the key carries
        const char* anadido; // what the box gains
        const char* pulsado;
    };
    const Caso casos[] = {
        {"Alt and a free letter", p.txtNombre, Qt::Key_Z, alt, "z", "", ""},
        {"Alt, Shift and a free letter", p.txtNombre, Qt::Key_Z, alt | Qt::ShiftModifier, "Z", "", ""},
        {"Alt and a digit in an amount", p.cnuImporte, Qt::Key_5, alt, "5", "", ""},
        {"Alt and the comma in an amount", p.cnuImporte, Qt::Key_Comma, alt, ",", "", ""},
        {"Alt and a letter in a text area", notas, Qt::Key_Z, alt, "z", "", ""},
        {"Alt and a letter in an editable list", lista, Qt::Key_Z, alt, "z", "", ""},
        {"Alt and a digit in a number box", cantidad, Qt::Key_5, alt, "5", "", ""},
        {"AltGr as X sends it", notas, Qt::Key_At, Qt::NoModifier, "@", "@", ""},
        {"AltGr as a group switch", notas, Qt::Key_At, Qt::GroupSwitchModifier, "@", "@", ""},
        {"AltGr as Control and Alt", notas, Qt::Key_At, alt | Qt::ControlModifier, "@", "@", ""},
        {"a button's letter", p.txtNombre, Qt::Key_C, alt, "c", "", "cmdCrear"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        p.pulsados.clear();
        Enfocar(c.caja);
        // Enfocar's own ASSERT does not stop this test, and the key below is sent to whatever has
        // the focus.
        ASSERT_FALSE(HasFatalFailure());
        const QString antes = texto(c.caja);
        // sendKeyEvent takes the text apart from the key and modifiers, so a case can state
        // exactly what the keyboard delivers, such as "@" with Control and Alt.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.tecla, QString::fromLatin1(c.texto),
                            c.modificadores);
        // A button pressed by its letter clicks a moment later.
        EXPECT_TRUE(Esperar([&] { return p.pulsados.join(u',') == QLatin1String(c.pulsado); }));
        // Compared with the text before the key because a box keeps what earlier cases typed:
        // after the three AltGr cases the text area holds "@@@".
        EXPECT_EQ(texto(c.caja), antes + QString::fromLatin1(c.anadido));
    }
}

// The shared commands take their own letters (Cerrar its "r", Cancelar its
// "a"); another caption takes its first free letter.
TEST_F(TeclasProgramaTest, ButtonsGetTheirCommandsLetterOrAFreeOneOfTheScreen)
{
    QDialog d;
    auto* capas = new QVBoxLayout(&d);
    const char* captions[] = {"Crear", "Cerrar", "&Guardar", "Cancelar", "Gestionar"};
    QList<QPushButton*> botones;
    for (const char* c : captions) {
        botones.append(new QPushButton(QString::fromUtf8(c), &d));
        capas->addWidget(botones.last());
    }
    d.show();
    // Waits for the first button only, so the checks below count on the dialog's letters being
    // given together.
    ASSERT_TRUE(Esperar([&] { return botones.first()->text().contains(u'&'); }));
    const char* esperados[] = {"&Crear", "Ce&rrar", "&Guardar", "C&ancelar", "G&estionar"};
    for (int i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(botones[i]->text(), QString::fromUtf8(esperados[i]));
    }
    // The accessible name leaves the ampersand out, so a screen reader does not meet it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(botones[0])->text(QAccessible::Name), QStringLiteral("Crear"));
}

// A caption set at run time gets its letter and is heard as it reads now:
// "Aceptar" that becomes "Sustituir", a button that shows only later.
TEST_F(TeclasProgramaTest, ACaptionChangedOrShownLaterGetsItsLetterAndItsName)
{
    QDialog d;
    auto* capas = new QVBoxLayout(&d);
    auto* post = new QPushButton(QStringLiteral("Aceptar"), &d);
    auto* tarde = new QPushButton(QStringLiteral("Ver"), &d);
    capas->addWidget(post);
    capas->addWidget(tarde);
    // Hidden explicitly before the dialog shows; otherwise showing the dialog would show this
    // button too.
    tarde->hide();
    d.show();
    ASSERT_TRUE(Esperar([&] { return post->text().contains(u'&'); }));
    // A hidden button keeps its bare caption while its visible neighbour already has a letter.
    EXPECT_EQ(tarde->text(), QStringLiteral("Ver"));
    General::CambiarRotulo(post, QStringLiteral("Sustituir"));
    tarde->show();
    ASSERT_TRUE(Esperar([&] { return post->text().contains(u'&') && tarde->text().contains(u'&'); }));
    EXPECT_EQ(post->text(), QStringLiteral("&Sustituir"));
    EXPECT_EQ(tarde->text(), QStringLiteral("&Ver"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(post)->text(QAccessible::Name), QStringLiteral("Sustituir"));
    // The same caption again keeps its letter.
    General::CambiarRotulo(post, QStringLiteral("Sustituir"));
    EXPECT_EQ(post->text(), QStringLiteral("&Sustituir"));
}

TEST(MonedaTest, EuroTakesTheNameOfTheLanguageInForce)
{
    // This test has no fixture, so it sets the language itself. An offset of 10000 selects Basque
    // and 0 Spanish.
    OffsetIdioma = 10000;
    EXPECT_EQ(General::ObtenerDesMoneda(QStringLiteral("E")), QStringLiteral("Euroak"));
    EXPECT_EQ(General::ObtenerDesMoneda(QStringLiteral("P")), QStringLiteral("Pesetas"));
    // Also leaves the global at the value other tests start from. The checks above are EXPECT, so
    // a failure does not skip this line.
    OffsetIdioma = 0;
    EXPECT_EQ(General::ObtenerDesMoneda(QStringLiteral("E")), QStringLiteral("Euros"));
}

} // namespace
