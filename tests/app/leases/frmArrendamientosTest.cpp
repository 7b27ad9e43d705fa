/*
 * Drives the lease screen with simulated keys, clicks and answered dialogs, then compares three
 * places that must agree: the boxes and list on screen, the shared cArrendamiento instance, and
 * the TArrendamientos table. Tests that need stored leases seed them before opening the screen,
 * since the list is read from the store. An answer to a dialog has to be queued before the key or
 * click that raises it. The declaration, lease and year instances outlive a screen, so the looping
 * tests set their starting state again and close the screen before the next case.
 */
#include "ArrendamientosFixture.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmListaErrores_347.h"
#include "leases/frmArrendamientos_347.h"

#include "engine/layouts/DisenoArrendamiento.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/ModoDeclaracion.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "support/ClicEnFila.h"
#include "support/Esperar.h"
#include "support/FilasMarcadas.h"
#include "support/LecturaLista.h"
#include "support/Modales.h"
#include "support/TeclasDelPrograma.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace ulmora;
using automation::Variant;
using C = cArrendamiento;

namespace {

// Gives an empty name when nothing has the focus, which happens while no window of the program is
// active, so a comparison with an expected box fails instead of following a null pointer.
QString foco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Holds one open screen at a time, and a way to see what leaves it: counters stand in for the two
// screens it can open, and the dialog handler keeps the contents of error lists. Helpers that wait
// for pending work carry the tests from one step to the next, because focus moves and unloading
// may still be queued when a call returns.
class PantallaArrendamientos : public ArrendamientosFixture
{
protected:
    void SetUp() override
    {
        ArrendamientosFixture::SetUp();
        PrepararPantalla();
        // Shown in the screen's heading.
        cListaDeclaraciones::instancia().NoDeclarados = 3;
        cDeclarante::instancia().nombre = QStringLiteral("DECLARANTE");
        // Callbacks that merely count take the place of the two neighbouring screens, so a command
        // that leaves for one of them can be checked without building it.
        General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [this] { ++m_declarados; });
        General::RegistrarPantalla(NombrePantalla::frmDeclaraciones_347, [this] { ++m_declaraciones; });
        // Error lists are kept, and closed unshown.
        m_modales = std::make_unique<Modales>([this](QDialog& d) {
            // The cast tells error lists from other dialogs. The buffer is kept in the fixture so
            // that the faults can still be counted once the dialog has gone.
            if (auto* e = dynamic_cast<frmListaErrores_347*>(&d))
                m_errores = e->vBufferErrores;
        });
    }
    void TearDown() override
    {
        // What a test left typed is dropped without the leaving question.
        C::instancia().Modificado = false;
        // The pointer is already null when the test closed the screen itself or a command unloaded
        // it.
        if (m_pantalla)
            m_pantalla->close();
        EXPECT_TRUE(Esperar([this] { return m_pantalla.isNull(); })) << "the screen unloads";
        // Dropped after the screen has unloaded, so a dialog raised during the closing still finds
        // its handler.
        m_modales.reset();
        // The language offset is global: left at 10000 by a test in Basque, it would change the
        // captions the next test reads.
        OffsetIdioma = 0;
    }

    // Stores a lease through the class's own save call, without the screen, and returns its key.
    // The amount is in hundredths, so 500 is 5,00. The row goes to m_declaracion, the declaration
    // whose leases the screen lists.
    qint32 Sembrar(const QString& nif, const QString& razon, double importe, const QString& pais = QString())
    {
        return Fachada("cArrendamiento")
            .call(QStringLiteral("GuardarArrendamiento"),
                  {RegistroArrendamiento(0, m_declaracion, nif, razon, importe, pais)})
            .toLong();
    }

    // Returns once the screen is active and its queued work is done. Activation matters because Qt
    // reports a focus widget for the active window alone, and the helpers below depend on it.
    frmArrendamientos_347* Abrir()
    {
        m_pantalla = frmArrendamientos_347::Mostrar();
        m_pantalla->activateWindow();
        EXPECT_TRUE(EsperarActiva(m_pantalla));
        EXPECT_TRUE(EsperarPendientes());
        return m_pantalla;
    }

    // Types into whatever has the focus, then presses `fin` (Enter or Tab).
    void Teclear(const char* esperado, const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        // Asserting the focus first makes a run of these calls a check of the order in which the
        // boxes follow one another. A failed assertion here leaves this helper but not the calling
        // test, which goes on to its next line.
        ASSERT_TRUE(FocoEn(esperado)) << qPrintable(foco());
        QWidget* w = QApplication::focusWidget();
        // With an empty text just the closing key is sent, which passes through the control and
        // leaves its contents as they were.
        if (!texto.isEmpty())
            QTest::keyClicks(w, texto);
        QTest::keyClick(w, fin);
        EXPECT_TRUE(EsperarPendientes());
    }

    // Waits until the control `nombre` has the focus.
    static bool FocoEn(const char* nombre)
    {
        return Esperar([nombre] { return foco() == QLatin1String(nombre); });
    }

    // Gives `control` the focus, once the focus moves already asked for are done.
    static void Enfocar(QWidget* control)
    {
        ASSERT_TRUE(EsperarPendientes());
        control->setFocus();
        ASSERT_TRUE(Esperar([control] { return QApplication::focusWidget() == control; }))
            << qPrintable(control->objectName());
    }

    // Closes the screen, which unloads.
    void Cerrar(QWidget* pantalla)
    {
        pantalla->close();
        // Watches the guarded pointer and not the argument, which dangles once the screen is
        // deleted. The screen passed in must therefore be the one held in m_pantalla.
        EXPECT_TRUE(Esperar([this] { return m_pantalla.isNull(); })) << "the screen unloads";
    }

    // Presses a button as a keyboard user would, with the focus on it and Enter. A hidden or
    // disabled button fails the assertion, so a test cannot pass by pressing something the user
    // could not reach. Afterwards the screen is made active again, in case the command opened a
    // modal window.
    void Pulsar(QPushButton* boton)
    {
        ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << boton->objectName().toStdString();
        boton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boton, Qt::Key_Return);
        EXPECT_TRUE(EsperarPendientes());
        Reactivar();
    }

    // Offscreen, a closed modal window gives the activation back to no one.
    void Reactivar()
    {
        // The pointer is null after a command that unloads the screen, such as cmdCerrar or
        // cmdCrearDeclarado, and then there is nothing to activate.
        if (m_pantalla && !m_pantalla->isActiveWindow()) {
            m_pantalla->activateWindow();
            EXPECT_TRUE(EsperarActiva(m_pantalla));
            EXPECT_TRUE(EsperarPendientes());
        }
    }

    // A stored lease of 5,00, edited in a declaration of `ejercicio`; its key.
    qint32 EditarArrendamiento(int ejercicio)
    {
        cListaDeclaraciones::instancia().Ejercicio = ejercicio;
        const qint32 clave = Sembrar(QStringLiteral("12345678Z"), QStringLiteral("UNO"), 500);
        Pulsar(Abrir()->cmdEditar);
        return clave;
    }

    // Reads one column of one stored lease, past the screen and the shared instance. The column
    // name is put into the SQL text because a placeholder can bind a value but not an identifier,
    // so pass literal column names; the key is bound.
    Variant Columna(const char* columna, qint32 clave)
    {
        return Escalar(QStringLiteral("SELECT %1 FROM TArrendamientos WHERE codarr = ?").arg(QLatin1String(columna)),
                       {clave});
    }

    // Turns null by itself when the screen is deleted, which is how the tests recognise that it
    // has unloaded.
    QPointer<frmArrendamientos_347> m_pantalla;
    int m_declarados = 0;
    int m_declaraciones = 0;
    // The buffer of the last error list shown. It is not cleared between the cases of a test, so
    // finding it empty means that no list has appeared since the test began.
    Variant m_errores;
    std::unique_ptr<Modales> m_modales;
};

// Checks the buttons and heading with an empty list, first while browsing and then while creating.
// As seen throughout these tests, ModoDeclaracion is 1 while browsing, 5 while creating and 3
// while editing.
TEST_F(PantallaArrendamientos, DeclarationWithoutLeases)
{
    auto* p = Abrir();
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 1);
    EXPECT_FALSE(p->lsvArrendamientos->isEnabled());
    struct Case
    {
        QPushButton* boton;
        bool visible;
        bool habilitado;
    };
    // Visibility and enabling are checked apart because they differ: while browsing, Cancelar is
    // hidden yet enabled, whereas Guardar is both hidden and disabled.
    const Case cases[] = {
        {p->cmdCrearArrendamiento, true, true}, {p->cmdEditar, true, false}, {p->cmdEliminar, true, false},
        {p->cmdCrearDeclarado, true, true},     {p->cmdCerrar, true, true},  {p->cmdGuardar, false, false},
        {p->cmdCancelar, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boton->objectName().toStdString());
        EXPECT_EQ(c.boton->isVisible(), c.visible);
        EXPECT_EQ(c.boton->isEnabled(), c.habilitado);
    }
    // The 3 is the NoDeclarados value given in SetUp, while the 0 beside it is the number of
    // leases in this declaration.
    EXPECT_EQ(p->txtDeclarados->text(), QStringLiteral("3"));
    EXPECT_EQ(p->txtArrendamientos->text(), QStringLiteral("0"));
    EXPECT_EQ(p->txtMoneda->text(), QStringLiteral("Euros"));
    EXPECT_EQ(p->txtNifDeclarante->text(), QStringLiteral("12345678Z"));
    EXPECT_EQ(p->txtNif->accessibleName(), QStringLiteral("NIF"));

    // Creating shows Save disabled until a field changes.
    Pulsar(p->cmdCrearArrendamiento);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 5);
    EXPECT_TRUE(p->cmdGuardar->isVisible());
    EXPECT_FALSE(p->cmdGuardar->isEnabled());
    EXPECT_TRUE(p->cmdCancelar->isEnabled());
    EXPECT_FALSE(p->cmdEditar->isVisible());
    EXPECT_EQ(foco(), QStringLiteral("chkNoResidente"));
    // Enter with no text passes over the check box without ticking it, so the lessee stays a
    // resident and the province and NIF boxes remain in the path of the focus.
    Teclear("chkNoResidente", QString());
    Teclear("txtCodProva", QString(), Qt::Key_Tab);
    Teclear("picProvinciaa", QString(), Qt::Key_Tab);
    // A single letter is no valid NIF, yet it enables Guardar: the button follows whether
    // something changed, and the validity of the lease is judged when it is saved.
    Teclear("txtNif", QStringLiteral("x"), Qt::Key_Tab);
    EXPECT_TRUE(p->cmdGuardar->isEnabled());
}

// Enters a whole lease without the mouse. Since each Teclear call names the box it expects, the
// test also fixes the path of the focus from the check box to Guardar, and then reads the stored
// row back column by column.
TEST_F(PantallaArrendamientos, EntersALeaseByKeysOnly)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    Teclear("chkNoResidente", QString());
    // With a code typed, Tab goes straight on to txtNif; left empty, as in the test above, the box
    // passes the focus to picProvinciaa first.
    Teclear("txtCodProva", QStringLiteral("48"), Qt::Key_Tab);
    EXPECT_EQ(p->txtNomProva->text(), QStringLiteral("BIZKAIA"));
    Teclear("txtNif", QStringLiteral("12345678z"));
    Teclear("txtNombre", QStringLiteral("o'hara 100% ana"));
    Teclear("txtCodProvi", QStringLiteral("5"), Qt::Key_Tab);
    // One digit is filled out to two in the box, so 5 reads "05", while the column checked further
    // down holds the number 5.
    EXPECT_EQ(p->txtCodProvi->text(), QStringLiteral("05"));
    Teclear("txtVia", QStringLiteral("cl"), Qt::Key_Tab);
    EXPECT_FALSE(p->txtViaDes->text().isEmpty());
    Teclear("txtDomicilio", QStringLiteral("mayor"));
    Teclear("txtMunicipio", QStringLiteral("bilbao")); // beside the street, as it stands
    Teclear("txtNumero", QStringLiteral("12a"));
    Teclear("txtEscalera", QStringLiteral("b"));
    Teclear("txtPiso", QStringLiteral("3"));
    Teclear("txtPuerta", QStringLiteral("iz"));
    Teclear("txtRefCat", QStringLiteral("9872023vh5797s0001wx"));
    // The point groups thousands and the comma starts the decimals. The third decimal is left out
    // and not rounded up: 1.234,565 becomes 123456 hundredths, shown as 1.234,56 and not 1.234,57.
    Teclear("cnuImporte", QStringLiteral("1.234,565"));
    ASSERT_TRUE(FocoEn("cmdGuardar")) << qPrintable(foco());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Waits for the row itself to appear in the table, since the save is the last step of a chain
    // started by the key.
    EXPECT_TRUE(Esperar([this] { return Filas("TArrendamientos") == 1; })) << "saved";

    EXPECT_TRUE(m_errores.isEmpty());
    ASSERT_EQ(Filas("TArrendamientos"), 1);
    // After a save the shared instance carries the key of the stored lease, which is how the new
    // row is found here.
    const qint32 clave = C::instancia().codarr;
    EXPECT_EQ(Columna("nifa", clave).toString(), QStringLiteral("12345678Z"));
    EXPECT_EQ(Columna("razon", clave).toString(), QStringLiteral("OHARA 100% ANA")) << "the quote is not a key";
    EXPECT_EQ(Columna("prova", clave).toLong(), 48);
    EXPECT_EQ(Columna("provi", clave).toLong(), 5);
    EXPECT_EQ(Columna("viaa", clave).toString(), QStringLiteral("CL"));
    // The house number is numeric, so of the typed "12a" just the 12 is stored.
    EXPECT_EQ(Columna("numeroa", clave).toLong(), 12);
    EXPECT_EQ(Columna("puertaa", clave).toString(), QStringLiteral("IZ"));
    EXPECT_EQ(Columna("refcat", clave).toString(), QStringLiteral("9872023VH5797S0001WX"));
    // The column holds hundredths, as does the value given to Sembrar: 123456 stands for 1.234,56.
    EXPECT_EQ(Columna("importe", clave).toDouble(), 123456.0);
    EXPECT_EQ(Columna("coddeclar", clave).toLong(), m_declaracion);

    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 1);
    EXPECT_FALSE(C::instancia().Modificado);
    EXPECT_EQ(p->lsvArrendamientos->itemCount(), 1);
    EXPECT_EQ(p->txtArrendamientos->text(), QStringLiteral("1"));
    EXPECT_EQ(p->cnuImporte->text(), QStringLiteral("1.234,56"));
    // Rows of the list are counted from 1. Among the texts of a row, 0 is the key, 3 the name and
    // 5 the amount.
    EXPECT_EQ(p->lsvArrendamientos->item(1)->text(5), QStringLiteral("1.234,56"));
    EXPECT_TRUE(p->cmdEditar->isEnabled());
    EXPECT_EQ(foco(), QStringLiteral("lsvArrendamientos"));
}

// Leaves some boxes empty and gives others values they refuse, then saves. The save must list the
// faults, store nothing and stay in creation, so that the user can correct the entry.
TEST_F(PantallaArrendamientos, InvalidLeaseShowsItsFaultsAndStoresNothing)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    Teclear("chkNoResidente", QString());
    Teclear("txtCodProva", QStringLiteral("99"), Qt::Key_Tab); // unknown: back to "00", not modified
    EXPECT_EQ(p->txtCodProva->text(), QStringLiteral("00"));
    EXPECT_FALSE(C::instancia().Modificado);
    Teclear("txtNif", QString(), Qt::Key_Tab);
    Teclear("txtNombre", QStringLiteral("a"), Qt::Key_Tab);
    Teclear("txtCodProvi", QString(), Qt::Key_Tab);
    Teclear("picProvinciai", QString(), Qt::Key_Tab);
    Teclear("txtVia", QStringLiteral("zz"), Qt::Key_Tab); // unknown street type: refused
    EXPECT_EQ(p->txtVia->text(), QString());
    Enfocar(p->txtNombre);
    // Takes out the one letter typed above. The field has then been touched but holds no name, a
    // different state from a box that was passed over.
    QTest::keyClick(p->txtNombre, Qt::Key_Backspace);
    Teclear("txtNombre", QString(), Qt::Key_Tab); // typed and erased: one blank, still missing
    p->cmdGuardar_Click();
    EXPECT_TRUE(EsperarPendientes());
    ASSERT_TRUE(m_errores.isArray());
    // The faults lie along the second dimension of the buffer, counted from 0, so a highest index
    // of 7 means 8 faults.
    EXPECT_EQ(m_errores.ubound(2) + 1, 8) << "the premises province left empty is one of them";
    EXPECT_EQ(Filas("TArrendamientos"), 0);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 5);
    EXPECT_TRUE(p->cmdGuardar->isVisible());

    // Cancel leaves no trace of the new lease.
    Pulsar(p->cmdCancelar);
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 1);
    EXPECT_EQ(p->txtNombre->text(), QString());
    // The instance is checked as well as the box: a name left behind in it could reach the next
    // lease even though the screen looked empty.
    EXPECT_EQ(C::instancia().Texto(C::razon), QString());
    EXPECT_EQ(Filas("TArrendamientos"), 0);
}

// Runs amounts through the box while a lease of 5,00 is edited, and compares what the box shows,
// what the instance took and what is stored. Each case seeds its lease, opens the screen in its
// own year and removes both at the end.
TEST_F(PantallaArrendamientos, AmountBoxRefusesWhatIsNoAmount)
{
    TeclasDelPrograma teclas;
    const QString negativo = QStringLiteral("El importe de «Importe» no puede ser negativo.");
    const QString noNumerico = Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407);
    // centesimas is what the instance holds after Tab, in hundredths, and caja what the box then
    // shows. After a refusal centesimas is still 500, the amount the lease had before.
    struct Case
    {
        const char* name;
        int ejercicio;
        const char* tecleado;
        qint64 centesimas;
        const char* caja;
        QString mensaje; // a refusal keeps the typed text, selected, and says why
    };
    // Traced: "1a2" loses its letter and gives 12,00, or 1200 hundredths. In "1,234.56" the comma
    // starts the decimals, two are taken and the rest is dropped, giving 1,23. Of fourteen whole
    // digits the first thirteen are kept. The same "-12" is refused in 2013 and taken as -1200 in
    // 2014.
    const Case cases[] = {
        {"minus refused before 2014, not taken as +12", 2013, "-12", 500, "-12", negativo},
        {"minus taken from 2014", 2014, "-12", -1200, "-12,00", {}},
        {"letters never reach the box", 2015, "1a2", 1200, "12,00", {}},
        {"foreign grouping stops at the decimals", 2015, "1,234.56", 123, "1,23", {}},
        {"a lone minus is no amount", 2015, "-", 500, "-", noNumerico},
        {"zero leaves the box empty", 2015, "0", 0, "", {}},
        {"the largest amount", 2015, "9999999999999,99", 999999999999999, "9.999.999.999.999,99", {}},
        {"a fourteenth digit is refused", 2015, "12345678901234", 1234567890123 * 100LL, "1.234.567.890.123,00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 clave = EditarArrendamiento(c.ejercicio);
        auto* p = m_pantalla.data();
        Enfocar(p->cnuImporte);
        p->cnuImporte->selectAll();
        // The 5,00 is erased first, so the box holds nothing but what the case types.
        QTest::keyClick(p->cnuImporte, Qt::Key_Delete);
        QTest::keyClicks(p->cnuImporte, QString::fromLatin1(c.tecleado));
        QString mensaje;
        // The answer is queued before the Tab because a modal message holds up the key call until
        // it is closed. Just the refused cases queue one; for the others nothing is pending and
        // the wait below ends at once.
        if (!c.mensaje.isEmpty())
            m_modales->ResponderMensaje(true, &mensaje);
        QTest::keyClick(p->cnuImporte, Qt::Key_Tab);
        EXPECT_TRUE(Esperar([this] { return m_modales->pendientes() == 0; })) << "no message";
        EXPECT_TRUE(EsperarPendientes());
        // In the cases without a refusal both texts are empty, so this comparison covers them too.
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(C::instancia().ImporteCentimos(), c.centesimas);
        EXPECT_EQ(p->cnuImporte->text(), QString::fromLatin1(c.caja));
        Pulsar(p->cmdCancelar);
        EXPECT_EQ(Columna("importe", clave).toDouble(), 500.0) << "nothing stored before a save";
        Cerrar(p);
        // Takes the lease out again, so the next case starts from a list with its own lease alone.
        Fachada("cArrendamiento").call(QStringLiteral("EliminarArrendamiento"), {clave});
    }
}

// Follows one refusal to its end: besides the message and the kept text, it checks that the focus
// comes back to the amount box, which the table of amounts above does not look at.
TEST_F(PantallaArrendamientos, AMinusBefore2014IsRefusedKeepingTheText)
{
    TeclasDelPrograma teclas;
    cListaDeclaraciones::instancia().Ejercicio = 2013;
    const qint32 clave = Sembrar(QStringLiteral("12345678Z"), QStringLiteral("UNO"), 500);
    auto* p = Abrir();
    Pulsar(p->cmdEditar);
    p->cnuImporte->setFocus();
    ASSERT_TRUE(Esperar([p] { return QApplication::focusWidget() == p->cnuImporte; }));
    p->cnuImporte->selectAll();
    // The old amount is selected, so the first key replaces it and the minus stands at the start
    // of the text.
    QTest::keyClicks(p->cnuImporte, QStringLiteral("-12"));
    QString mensaje;
    m_modales->ResponderMensaje(true, &mensaje);
    QTest::keyClick(p->cnuImporte, Qt::Key_Tab);
    ASSERT_TRUE(Esperar([this] { return m_modales->pendientes() == 0; })) << "no message";
    EXPECT_EQ(mensaje, QStringLiteral("El importe de «Importe» no puede ser negativo."));
    // The focus may come back after the message has closed, through queued work, hence the wait.
    EXPECT_TRUE(Esperar([p] { return QApplication::focusWidget() == p->cnuImporte; }));
    EXPECT_EQ(p->cnuImporte->text(), QStringLiteral("-12"));
    EXPECT_EQ(C::instancia().ImporteCentimos(), 500) << "nothing taken";
    Pulsar(p->cmdCancelar);
    EXPECT_EQ(Columna("importe", clave).toDouble(), 500.0);
}

// Guardar reached by its letter or a click, or the screen closed from
// outside (as Ctrl+Q and the main window's close box close it), right after
// a text the amount box refuses: the refusal is said, once, before anything
// else, the text stays selected in its box and nothing is stored.
TEST_F(PantallaArrendamientos, GuardarOrACloseRightAfterARefusedAmountSaysWhyAndStoresNothing)
{
    TeclasDelPrograma teclas;
    // The three ways of leaving the box under test: the button's shortcut, a mouse click on it,
    // and closing the screen. None of them starts with a Tab out of the box.
    enum Como { PorLetra, PorClic, Cerrando };
    struct Case
    {
        const char* name;
        int ejercicio;
        const char* tecleado;
        Como como;
        QString mensaje;
    };
    const QString negativo = QStringLiteral("El importe de «Importe» no puede ser negativo.");
    const Case cases[] = {
        {"Alt+G after a minus in 2010", 2010, "-5", PorLetra, negativo},
        {"a click on Guardar after a minus in 2010", 2010, "-5", PorClic, negativo},
        {"closing after a minus in 2010", 2010, "-5", Cerrando, negativo},
        {"Alt+G after a decimal point", 2015, "300.25", PorLetra,
         Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 clave = EditarArrendamiento(c.ejercicio);
        auto* p = m_pantalla.data();
        // A change a save would store.
        C::instancia().AsignarTexto(C::razon, QStringLiteral("OTRO"));
        C::instancia().Modificado = true;
        Enfocar(p->cnuImporte);
        p->cnuImporte->selectAll();
        QTest::keyClicks(p->cnuImporte, QString::fromLatin1(c.tecleado));
        QString mensaje;
        m_modales->ResponderMensaje(true, &mensaje);
        // Empties the record of messages, not the queued answer, so that the count of one below
        // covers this case and not the earlier ones.
        m_modales->mensajes.clear();
        switch (c.como) {
        case PorLetra:
            // Without a shortcut the next line would send no keys, and the failure would show up
            // later as a message that did not come.
            ASSERT_FALSE(p->cmdGuardar->shortcut().isEmpty());
            QTest::keySequence(p, p->cmdGuardar->shortcut());
            break;
        case PorClic:
            QTest::mouseClick(p->cmdGuardar, Qt::LeftButton);
            break;
        case Cerrando:
            // A false result means that the screen refused to close, so p stays valid for the
            // checks that follow.
            EXPECT_FALSE(p->close());
            break;
        }
        ASSERT_TRUE(Esperar([this] { return m_modales->pendientes() == 0; })) << "no message";
        EXPECT_TRUE(Esperar([p] { return QApplication::focusWidget() == p->cnuImporte; }))
            << "the focus goes back to the box";
        ASSERT_TRUE(EsperarPendientes());
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(m_modales->mensajes.size(), 1) << "said once";
        EXPECT_EQ(p->cnuImporte->text(), QString::fromLatin1(c.tecleado));
        // With the whole refused text selected, the next key the user types replaces it.
        EXPECT_EQ(p->cnuImporte->selectedText(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 3) << "still editing";
        EXPECT_EQ(Columna("razon", clave).toString(), QStringLiteral("UNO")) << "nothing stored";
        // The flag was set by hand above, so it is cleared by hand, and closing the screen raises
        // no question about unsaved changes.
        C::instancia().Modificado = false;
        Pulsar(p->cmdCancelar);
        Cerrar(p);
        Fachada("cArrendamiento").call(QStringLiteral("EliminarArrendamiento"), {clave});
    }
}

// Esc while a new lease is typed, in an empty list, leaves the blank frame:
// the box being typed in as Cancelar locks it takes nothing, a corrected
// refusal included.
TEST_F(PantallaArrendamientos, EscWhileTypingANewLeaseInAnEmptyListLeavesEveryBoxEmpty)
{
    TeclasDelPrograma teclas;
    // caja is the object name of the box. A null rechazado skips the refusal, so the last two
    // cases go straight to typing and Esc.
    struct Case
    {
        const char* name;
        const char* caja;
        const char* rechazado; // typed and refused by Tab first, if any
        const char* tecleado;
    };
    const Case cases[] = {
        {"an amount corrected after its refusal", "cnuImporte", "300.25", "300,25"},
        {"an amount not left", "cnuImporte", nullptr, "7"},
        {"a name not left", "txtNombre", nullptr, "NUEVO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cListaDeclaraciones::instancia().Ejercicio = 2015;
        auto* p = Abrir();
        ASSERT_FALSE(p->lsvArrendamientos->isEnabled()) << "an empty list";
        Pulsar(p->cmdCrearArrendamiento);
        // Found by name and handled as a QLineEdit, so the same steps serve for the amount box and
        // for the name box.
        auto* caja = p->findChild<QLineEdit*>(QString::fromLatin1(c.caja));
        ASSERT_NE(caja, nullptr);
        Enfocar(caja);
        if (c.rechazado) {
            QTest::keyClicks(caja, QString::fromLatin1(c.rechazado));
            m_modales->ResponderMensaje(true);
            // Back: forward, a new lease's Tab reaches Cancelar, which drops
            // the entry unrefused.
            QTest::keyClick(caja, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(Esperar([this] { return m_modales->pendientes() == 0; })) << "no refusal";
            ASSERT_TRUE(Esperar([caja] { return QApplication::focusWidget() == caja; }));
            // Selects the refused text so that the correction replaces it. With the comma, 300,25
            // is an amount the box would accept, which makes it a value that could slip into the
            // lease on leaving.
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(caja, QString::fromLatin1(c.tecleado));
        QTest::keyClick(caja, Qt::Key_Escape);
        ASSERT_TRUE(EsperarPendientes());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 1) << "back to browsing";
        EXPECT_EQ(Filas("TArrendamientos"), 0);
        // Texts are trimmed because an empty text field of a lease may read as a single blank.
        for (QLineEdit* t : p->fraDeclarado->findChildren<QLineEdit*>())
            EXPECT_EQ(t->text().trimmed(), QString()) << t->objectName().toStdString();
        // The instance is checked beside the boxes: had the amount box handed over its text while
        // losing the focus, 300,25 would show here as 30025 hundredths although the boxes were
        // blank.
        EXPECT_EQ(C::instancia().ImporteCentimos(), 0);
        EXPECT_EQ(C::instancia().Texto(C::razon).trimmed(), QString());
        EXPECT_FALSE(C::instancia().Modificado);
        Cerrar(p);
    }
}

// Follows a lease from resident to non-resident and back. The two states exclude each other: a
// non-resident has a country but no NIF or province, a resident has no country, and the boxes that
// do not apply are disabled.
TEST_F(PantallaArrendamientos, NonResidentLessee)
{
    const qint32 clave = Sembrar(QStringLiteral("12345678Z"), QStringLiteral("RESIDENTE"), 10);
    auto* p = Abrir();
    EXPECT_FALSE(p->chkNoResidente->isChecked());
    Pulsar(p->cmdEditar);
    EXPECT_FALSE(C::instancia().Modificado);
    // The typed space ticks the box, since space toggles a check box, and Tab then moves on.
    Teclear("chkNoResidente", QStringLiteral(" "), Qt::Key_Tab);
    EXPECT_TRUE(p->chkNoResidente->isChecked());
    EXPECT_TRUE(C::instancia().Modificado);
    // An emptied text field holds one blank in the lease, although the box shows nothing. That is
    // why later comparisons with the stored value trim it first.
    EXPECT_EQ(C::instancia().Texto(C::nifa), QStringLiteral(" "));
    EXPECT_EQ(C::instancia().prova, 0);
    EXPECT_FALSE(p->txtNif->isEnabled());
    EXPECT_FALSE(p->txtCodProva->isEnabled());
    EXPECT_EQ(p->txtNif->text(), QString());
    EXPECT_TRUE(p->txtPais->isEnabled());
    // The NIF and province boxes are disabled by now, so the focus goes past them to the country.
    EXPECT_EQ(foco(), QStringLiteral("txtPais"));

    // Enter in the country box opens its list.
    m_modales->ElegirEnLista(QStringLiteral("FR"));
    QTest::keyClick(p->txtPais, Qt::Key_Return);
    EXPECT_TRUE(EsperarPendientes());
    // Choosing from the list closed a modal window, so the screen must be active again before the
    // focus can be read.
    Reactivar();
    EXPECT_EQ(C::instancia().Texto(C::paiso), QStringLiteral("FR"));
    EXPECT_EQ(p->txtPais->text(), QStringLiteral("FR"));
    EXPECT_EQ(foco(), QStringLiteral("txtNombre")) << "a choice moves on, as on the other screens";

    p->cmdGuardar_Click();
    EXPECT_TRUE(EsperarPendientes());
    EXPECT_TRUE(m_errores.isEmpty());
    EXPECT_EQ(Columna("paiso", clave).toString(), QStringLiteral("FR"));
    EXPECT_EQ(Columna("prova", clave).toLong(), 0);
    EXPECT_EQ(Columna("nifa", clave).toString().trimmed(), QString());
    EXPECT_TRUE(p->chkNoResidente->isChecked());

    // Switching back to resident leaves no country.
    Pulsar(p->cmdEditar);
    // The key is sent to the check box itself, wherever the focus is. Its space unticks the box,
    // which makes the lessee a resident again.
    QTest::keyClick(p->chkNoResidente, Qt::Key_Space);
    EXPECT_TRUE(EsperarPendientes());
    EXPECT_EQ(C::instancia().Texto(C::paiso), QStringLiteral(" "));
    EXPECT_TRUE(p->txtNif->isEnabled());
    EXPECT_FALSE(p->txtPais->isEnabled());
}

// The form of a country code depends on the year: letters from 2008 on, digits up to 2007. A code
// of the wrong form leaves the box empty without a word, while a well-formed one that the list
// lacks is named in a message.
TEST_F(PantallaArrendamientos, ATypedCountryTakesTheCodesOfItsYear)
{
    struct Case
    {
        const char* name;
        int ejercicio;
        const char* tecleado;
        const char* caja;     // after Tab
        const char* guardado; // paiso
        const char* fuera;    // a code the list lacks, which is said so
    };
    // Traced for "4": in 2007 the box fills it out to "004" and the lease keeps "4", while in 2015
    // the digit leaves both empty. "fr" in 2015 becomes "FR" in both.
    const Case cases[] = {
        {"letters from 2008, in capitals", 2015, "fr", "FR", "FR", ""},
        {"an unknown letter code is not stored", 2015, "QQ", "", "", "QQ"},
        {"digits are no code from 2008", 2015, "4", "", "", ""},
        {"digits up to 2007", 2007, "4", "004", "4", ""},
        {"letters are no code up to 2007", 2007, "FR", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cListaDeclaraciones::instancia().Ejercicio = c.ejercicio;
        cGeneral::instancia().AbrirDeclaracion(c.ejercicio, QStringLiteral("E"));
        auto* p = Abrir();
        Pulsar(p->cmdCrearArrendamiento);
        Teclear("chkNoResidente", QStringLiteral(" "), Qt::Key_Tab);
        // Cleared after the box is ticked, so the messages compared below are those that the
        // country code caused.
        m_modales->mensajes.clear();
        Teclear("txtPais", QString::fromLatin1(c.tecleado), Qt::Key_Tab);
        // An empty fuera means that no message is expected, and the text to compare is then empty
        // as well.
        const QString aviso = *c.fuera ? QStringLiteral("El código de país «%1» no está en la lista.")
                                             .arg(QLatin1String(c.fuera))
                                       : QString();
        // Joining the messages checks their number along with their words: no message gives an
        // empty text, and a second one would add a line.
        EXPECT_EQ(m_modales->mensajes.join(QLatin1Char('\n')).toStdString(), aviso.toStdString());
        EXPECT_EQ(p->txtPais->text(), QString::fromLatin1(c.caja));
        EXPECT_EQ(C::instancia().Texto(C::paiso).trimmed(), QString::fromLatin1(c.guardado));
        // The focus is checked just for accepted codes, which move on to the name; where it rests
        // after a refusal is left open.
        if (*c.caja) {
            EXPECT_EQ(foco(), QStringLiteral("txtNombre"));
        }
        Pulsar(p->cmdCancelar);
        Cerrar(p);
    }
}

// Checks which lease becomes current after a deletion when the list is sorted by name and not by
// key. Keys rise in the order of seeding, so ZOE has the lowest and LUIS the highest, and the two
// orders differ.
TEST_F(PantallaArrendamientos, DeletingSelectsTheNextInDisplayOrder)
{
    const qint32 zoe = Sembrar(QStringLiteral("1"), QStringLiteral("ZOE"), 1);
    const qint32 ana = Sembrar(QStringLiteral("2"), QStringLiteral("ANA"), 2);
    const qint32 luis = Sembrar(QStringLiteral("3"), QStringLiteral("LUIS"), 3);
    auto* p = Abrir();
    EXPECT_EQ(C::instancia().codarr, luis) << "the highest key is selected first";
    // A click on the name heading sorts the list by name.
    QTest::mouseClick(p->lblNombreLista, Qt::LeftButton);
    auto orden = [&] {
        QStringList r;
        for (int i = 1; i <= p->lsvArrendamientos->itemCount(); ++i)
            r << p->lsvArrendamientos->item(i)->text(3);
        return r.join(u',');
    };
    EXPECT_EQ(orden(), QStringLiteral("ANA,LUIS,ZOE"));

    struct Paso
    {
        const char* name;
        qint32 borrar;
        qint32 despues;
        const char* lista;
    };
    // The steps build on one another. From ANA,LUIS,ZOE, deleting LUIS selects ZOE, the row below.
    // ZOE is then last, so deleting it falls back to the highest key left, ANA. Deleting ANA
    // empties the list and leaves key 0.
    const Paso pasos[] = {
        {"middle: the next one", luis, zoe, "ANA,ZOE"},
        {"last in display order: the highest key", zoe, ana, "ANA"},
        {"the only one: nothing", ana, 0, ""},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.name);
        C::instancia().codarr = paso.borrar;
        for (int i = 1; i <= p->lsvArrendamientos->itemCount(); ++i) {
            // The row is found by its key, held in text 0, because its position changes with the
            // sorting and with each deletion.
            if (p->lsvArrendamientos->item(i)->text(0) == QString::number(paso.borrar))
                p->lsvArrendamientos->selectItem(p->lsvArrendamientos->item(i));
        }
        EXPECT_TRUE(EsperarPendientes());
        EXPECT_EQ(p->txtNif->text(), Columna("nifa", paso.borrar).toString()) << "a click shows the lease";
        // The yes to the confirmation is queued before the button is pressed.
        m_modales->ResponderMensaje(true);
        Pulsar(p->cmdEliminar);
        EXPECT_EQ(C::instancia().codarr, paso.despues);
        EXPECT_EQ(orden(), QLatin1String(paso.lista));
    }
    EXPECT_EQ(p->txtNombre->text(), QString());
    EXPECT_FALSE(p->cmdEditar->isEnabled());
    EXPECT_FALSE(p->cmdEliminar->isEnabled());
    EXPECT_FALSE(p->lsvArrendamientos->isEnabled());
}

// A save changes the saved lease's row alone, in a list of any length: the
// other rows stay the rows they were, the saved one is refreshed (or added)
// as stored, at its place in the order shown, named and current.
TEST_F(PantallaArrendamientos, ASaveRefreshesTheSavedRowAndLeavesTheOthers)
{
    const qint32 zoe = Sembrar(QStringLiteral("11111111H"), QStringLiteral("ZOE"), 1);
    Sembrar(QStringLiteral("00000000T"), QStringLiteral("ANA"), 2);
    Sembrar(QStringLiteral("12345678Z"), QStringLiteral("LUIS"), 3);
    auto* p = Abrir();
    auto* lista = p->lsvArrendamientos;
    QTest::mouseClick(p->lblNombreLista, Qt::LeftButton);
    // Marks the rows now in the list. A row made later has no mark and is reported with an
    // asterisk, which tells a refreshed row from a rebuilt one even when their texts are equal.
    MarcarFilas(lista);
    ASSERT_EQ(FilasMarcadas(lista), "ANA,LUIS,ZOE");

    struct Caso
    {
        const char* name;
        bool nueva;
        const char* nombre;
        const char* filas; // "*": a row made anew
        const char* leida;
    };
    // The second case starts from the list the first one left. ZOE renamed ABEL moves from the
    // last place to the first in the same row, and BETO then comes in between ANA and LUIS as the
    // one new row.
    const Caso casos[] = {
        {"an edited lease: its row, moved to its place by name", false, "ABEL", "ABEL,ANA,LUIS", "11111111H ABEL"},
        {"a new lease: one row more, in its place", true, "BETO", "ABEL,ANA,BETO*,LUIS", "87654321X BETO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        if (c.nueva) {
            Pulsar(p->cmdCrearArrendamiento);
            auto& a = C::instancia();
            a.AsignarTexto(C::nifa, QStringLiteral("87654321X"));
            a.AsignarTexto(C::razon, QString::fromLatin1(c.nombre));
            a.prova = 48;
            a.provi = 48;
            a.AsignarTexto(C::viaa, QStringLiteral("CL"));
            a.AsignarTexto(C::domicilioa, QStringLiteral("MAYOR"));
            a.AsignarTexto(C::municipioa, QStringLiteral("BILBAO"));
            a.setImporte(10);
            a.Modificado = true;
            // The fields were set on the instance and not typed, so the buttons must be brought up
            // to date by hand; Guardar would otherwise stay disabled and Pulsar would fail.
            p->HabilitarBotones();
        } else {
            ClicEnFila(lista, QStringLiteral("ZOE"));
            ASSERT_EQ(C::instancia().codarr, zoe);
            Pulsar(p->cmdEditar);
            Enfocar(p->txtNombre);
            p->txtNombre->selectAll();
            QTest::keyClicks(p->txtNombre, QString::fromLatin1(c.nombre));
            QTest::keyClick(p->txtNombre, Qt::Key_Tab);
            EXPECT_TRUE(EsperarPendientes());
        }
        Pulsar(p->cmdGuardar);
        EXPECT_TRUE(m_errores.isEmpty());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 1);
        EXPECT_EQ(FilasMarcadas(lista), c.filas);
        EXPECT_EQ(FilaResaltada(lista), c.nombre);
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), c.leida);
        EXPECT_EQ(p->txtNombre->text().toStdString(), c.nombre);
        EXPECT_EQ(p->txtArrendamientos->text(), QString::number(lista->itemCount()));
        // Marks the rows again, the added one included, so that an asterisk in the next case
        // points to that case's own work.
        MarcarFilas(lista);
    }
}

// Each command reads again only the row of the lease it stored or deleted,
// in a list long enough to keep its width for the scroll bar: a name changed
// in the store behind the list (ZED) shows only once the list is read whole.
// The rows stay the rows they were, in the order shown, and the lease chosen
// after each command is the one a fill of the whole list would choose.
// Closing the screen lets the list go.
TEST_F(PantallaArrendamientos, EachCommandReadsOnlyTheRowOfTheLeaseItChanged)
{
    const qint32 zed = Sembrar(QStringLiteral("00000001R"), QStringLiteral("ZED"), 1);
    for (const char* nombre : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN"})
        Sembrar(QStringLiteral("12345678Z"), QString::fromLatin1(nombre), 1);
    auto* p = Abrir();
    auto* lista = p->lsvArrendamientos;
    // Taken with eleven leases in the list. The commands below keep the number at eleven or
    // twelve, so the width must not change.
    const int ancho = lista->width();
    QTest::mouseClick(p->lblNombreLista, Qt::LeftButton);
    Base().execute(QStringLiteral("UPDATE TArrendamientos SET razon = 'ZED CHANGED' WHERE codarr = ?"), {zed});

    auto renombrar = [&](const QString& nombre) {
        Enfocar(p->txtNombre);
        p->txtNombre->selectAll();
        QTest::keyClicks(p->txtNombre, nombre);
        QTest::keyClick(p->txtNombre, Qt::Key_Tab);
        EXPECT_TRUE(EsperarPendientes());
    };
    // orden is the command under test, run after the row elegida has been clicked. modo is the
    // mode expected afterwards, which just the deletion gives explicitly.
    struct Caso
    {
        const char* name;
        const char* elegida; // the row clicked first
        std::function<void()> orden;
        const char* filas; // "*": a row made anew
        const char* actual;
        int modo = ModoArrendamientosConsulta;
    };
    // Each case works on the list left by the one before: TWO becomes ABC, NEW is added, then ONE
    // is deleted and SEVEN, the row below it by name, becomes current. ZED keeps its old name
    // throughout, which shows that its row was not read again. TEN was seeded last and so has the
    // highest key, which a cancelled creation returns to.
    const Caso casos[] = {
        {"Crear, then Cancelar: the newest lease", "ONE",
         [&] {
             Pulsar(p->cmdCrearArrendamiento);
             EXPECT_FALSE(lista->isEnabled());
             Pulsar(p->cmdCancelar);
         },
         "EIGHT,FIVE,FOUR,NINE,ONE,SEVEN,SIX,TEN,THREE,TWO,ZED", "TEN"},
        {"Editar, then Cancelar: the lease edited", "TWO",
         [&] {
             Pulsar(p->cmdEditar);
             renombrar(QStringLiteral("NOT SAVED"));
             Pulsar(p->cmdCancelar);
         },
         "EIGHT,FIVE,FOUR,NINE,ONE,SEVEN,SIX,TEN,THREE,TWO,ZED", "TWO"},
        {"an edited lease saved: its row, moved by its name", "TWO",
         [&] {
             Pulsar(p->cmdEditar);
             renombrar(QStringLiteral("ABC"));
             Pulsar(p->cmdGuardar);
         },
         "ABC,EIGHT,FIVE,FOUR,NINE,ONE,SEVEN,SIX,TEN,THREE,ZED", "ABC"},
        {"a new lease saved: one row more", "ONE",
         [&] {
             Pulsar(p->cmdCrearArrendamiento);
             auto& a = C::instancia();
             a.AsignarTexto(C::nifa, QStringLiteral("87654321X"));
             a.AsignarTexto(C::razon, QStringLiteral("NEW"));
             a.prova = 48;
             a.provi = 48;
             a.AsignarTexto(C::viaa, QStringLiteral("CL"));
             a.AsignarTexto(C::domicilioa, QStringLiteral("MAYOR"));
             a.AsignarTexto(C::municipioa, QStringLiteral("BILBAO"));
             a.setImporte(10);
             a.Modificado = true;
             p->HabilitarBotones();
             Pulsar(p->cmdGuardar);
         },
         "ABC,EIGHT,FIVE,FOUR,NEW*,NINE,ONE,SEVEN,SIX,TEN,THREE,ZED", "NEW"},
        {"Eliminar: the row goes, the next one shown", "ONE",
         [&] {
             m_modales->ResponderMensaje(true);
             Pulsar(p->cmdEliminar);
         },
         "ABC,EIGHT,FIVE,FOUR,NEW,NINE,SEVEN,SIX,TEN,THREE,ZED", "SEVEN", ModoArrendamientosBorrado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ClicEnFila(lista, QString::fromLatin1(c.elegida));
        // Marked after the click and before the command, so an asterisk can come from the command
        // alone.
        MarcarFilas(lista);
        c.orden();
        EXPECT_TRUE(m_errores.isEmpty());
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, c.modo);
        EXPECT_EQ(FilasMarcadas(lista), c.filas);
        EXPECT_EQ(FilaResaltada(lista), c.actual);
        EXPECT_EQ(p->txtNombre->text().toStdString(), c.actual);
        EXPECT_EQ(p->txtArrendamientos->text(), QString::number(lista->itemCount()));
        EXPECT_TRUE(lista->isEnabled());
        EXPECT_EQ(lista->width(), ancho) << "ten leases or more keep room for the scroll bar";
    }

    // Fills the whole list again. The asterisks show that the rows were rebuilt, and the name
    // changed behind the list appears at last.
    p->ActualizarModo();
    EXPECT_EQ(FilasMarcadas(lista), "ABC*,EIGHT*,FIVE*,FOUR*,NEW*,NINE*,SEVEN*,SIX*,TEN*,THREE*,ZED CHANGED*")
        << "a fill reads every row";
    Cerrar(p);
    EXPECT_TRUE(C::instancia().BufferArrendamientos.isNull()) << "the list goes with the screen";
}

// Declines a deletion, then abandons an edit, and checks that the lease comes through both
// unchanged in the table and on screen.
TEST_F(PantallaArrendamientos, CancelledDeleteAndCancelledEditKeepTheLease)
{
    const qint32 clave = Sembrar(QStringLiteral("12345678Z"), QStringLiteral("UNO"), 7);
    auto* p = Abrir();
    m_modales->ResponderMensaje(false);
    Pulsar(p->cmdEliminar);
    EXPECT_EQ(Filas("TArrendamientos"), 1);

    Pulsar(p->cmdEditar);
    EXPECT_EQ(foco(), QStringLiteral("chkNoResidente"));
    Enfocar(p->txtNombre);
    p->txtNombre->selectAll();
    QTest::keyClicks(p->txtNombre, QStringLiteral("OTRO"));
    QTest::keyClick(p->txtNombre, Qt::Key_Tab);
    EXPECT_TRUE(EsperarPendientes());
    // By the time of the cancel the change has reached the instance, so Cancelar has to undo it
    // there as well as in the box.
    EXPECT_TRUE(C::instancia().Modificado);
    Pulsar(p->cmdCancelar);
    EXPECT_EQ(p->txtNombre->text(), QStringLiteral("UNO"));
    EXPECT_EQ(Columna("razon", clave).toString(), QStringLiteral("UNO"));
    EXPECT_FALSE(C::instancia().Modificado);
}

// Compares the list's width with nine leases and with ten, the two sides of the point where it
// makes room for a scroll bar.
TEST_F(PantallaArrendamientos, ListWidthFollowsTheNumberOfLeases)
{
    for (int i = 0; i < 9; ++i)
        Sembrar(QString::number(i), QStringLiteral("N%1").arg(i), 1);
    auto* p = Abrir();
    const int nueve = p->lsvArrendamientos->width();
    Cerrar(p);
    Sembrar(QStringLiteral("X"), QStringLiteral("DIEZ"), 1);
    p = Abrir();
    // A twip is 1/1440 of an inch, so at 96 dots per inch the added 230 twips come to about 15
    // pixels. Converting them here as well keeps the check free of a fixed screen resolution.
    EXPECT_EQ(p->lsvArrendamientos->width(), nueve + ui::twipsToPixels(230));
}

// Leaves by the two buttons that open another screen. In both cases the callback must have run and
// this screen must have unloaded.
TEST_F(PantallaArrendamientos, LeavingForTheOtherScreens)
{
    Sembrar(QStringLiteral("1"), QStringLiteral("UNO"), 1);
    Sembrar(QStringLiteral("2"), QStringLiteral("DOS"), 1);
    auto* p = Abrir();
    Pulsar(p->cmdCrearDeclarado);
    EXPECT_EQ(m_declarados, 1);
    // The number of leases is handed on through the shared list of declarations, where the next
    // screen can read it.
    EXPECT_EQ(cListaDeclaraciones::instancia().NoArrendamientos, 2);
    EXPECT_TRUE(m_pantalla.isNull()) << "the screen unloads";
    // The current lease is let go, but the key of its declaration stays set for what comes next.
    EXPECT_EQ(C::instancia().codarr, 0);
    EXPECT_EQ(C::instancia().coddeclar, m_declaracion);

    // The earlier screen has been deleted, so p must be set again before it is used.
    p = Abrir();
    Pulsar(p->cmdCerrar);
    EXPECT_EQ(m_declaraciones, 1);
    EXPECT_TRUE(m_pantalla.isNull());
    EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 9);
}

// Compares the length limit of the boxes with the widths in the 2014 record layout, so that a
// change to one without the other is noticed.
TEST_F(PantallaArrendamientos, EachBoxTakesAsManyCharactersAsItsFieldHolds)
{
    auto* p = Abrir();
    const auto& diseno = tesmarn::disenos::Arrendamiento2014;
    // Pairs a box with its field in the layout. Both province boxes go with "Prov", as the same
    // width holds for the two.
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {p->txtNif, "NIFPRE"},         {p->txtNombre, "Nombre"},     {p->txtCodProvi, "Prov"},
        {p->txtMunicipio, "Municipio"}, {p->txtRefCat, "RefCat"},     {p->txtVia, "Via"},
        {p->txtDomicilio, "Domicilio"}, {p->txtNumero, "Numero"},     {p->txtEscalera, "Escalera"},
        {p->txtPiso, "Piso"},           {p->txtPuerta, "Puerta"},     {p->txtCodProva, "Prov"},
    };
    for (const auto& [caja, campo] : cajas) {
        SCOPED_TRACE(campo);
        // A field name missing from the layout gives null, so this is asserted before the width is
        // read through the pointer.
        ASSERT_NE(diseno.buscar(campo), nullptr);
        EXPECT_EQ(caja->maxLength(), diseno.buscar(campo)->ancho) << qPrintable(caja->objectName());
    }
}

// Names must be unique because a screen reader announces a box by its name alone; two boxes with
// equal names could not be told apart.
TEST_F(PantallaArrendamientos, EveryBoxHasANameOfItsOwnInBothLanguages)
{
    for (std::int32_t offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        // Set before the screen opens, so that it is built with the captions of this language.
        OffsetIdioma = offset;
        auto* p = Abrir();
        QMap<QString, QString> nombres; // name -> box
        for (QLineEdit* caja : p->findChildren<QLineEdit*>()) {
            // A box with no focus policy cannot be reached by Tab or by a click, so it needs no
            // name of its own here.
            if (caja->focusPolicy() == Qt::NoFocus)
                continue;
            const QString nombre = caja->accessibleName();
            EXPECT_FALSE(nombre.isEmpty()) << qPrintable(caja->objectName());
            EXPECT_FALSE(nombres.contains(nombre))
                << qPrintable(caja->objectName() + QStringLiteral(" and ") + nombres.value(nombre) + QStringLiteral(": ")
                              + nombre);
            nombres.insert(nombre, caja->objectName());
        }
        // The name joins two of the program's texts with a colon, which sets this province box
        // apart from the other one. The button that opens its list carries the same name.
        EXPECT_EQ(p->txtCodProvi->accessibleName(), Idioma::Texto(353) + QStringLiteral(": ") + Idioma::Texto(257));
        EXPECT_EQ(p->picProvinciai->accessibleName(), p->txtCodProvi->accessibleName());
        Cerrar(p);
    }
}

TEST_F(PantallaArrendamientos, CaptionsInBasque)
{
    OffsetIdioma = 10000;
    auto* p = Abrir();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Errentamenduaren datuak"));
    // The leading blank belongs to the caption; tests that compare headings with other texts trim
    // it.
    EXPECT_EQ(p->lblNombreLista->text(), QStringLiteral(" Izena"));
    EXPECT_EQ(p->cmdGuardar->text(), QStringLiteral("Grabatu"));
    EXPECT_EQ(p->txtNombre->accessibleName(), QStringLiteral("Deiturak eta izena, edo sozietatearen izena"));
}

} // namespace

namespace {

// Enter in the pick list must take the row that is current, even when no row is selected.
TEST_F(PantallaArrendamientos, PickListByKeysTakesTheHighlightedRow)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    Teclear("chkNoResidente", QString());
    QString primero;
    // Registered before the key that opens the list, because the list is modal and the code after
    // that key does not run until it closes.
    m_modales->AlMostrarse<frmContenedorLista_347>([&primero](frmContenedorLista_347& v) {
        auto* lista = &v;
        lista->lsvLista->setCurrentItem(lista->lsvLista->item(1));
        // Clears the selection but leaves the first row current, which separates the two notions
        // for the Enter that follows.
        lista->lsvLista->clearSelection();
        // The key of a row carries one character in front of the code, and dropping it leaves the
        // text the province box shows.
        primero = ui::ListView::key(lista->lsvLista->item(1)).mid(1);
        QTest::keyClick(lista->lsvLista, Qt::Key_Return);
    });
    QTest::keyClick(p->txtCodProva, Qt::Key_Return);
    EXPECT_TRUE(EsperarPendientes());
    Reactivar();
    ASSERT_FALSE(primero.isEmpty());
    EXPECT_EQ(p->txtCodProva->text(), primero);
    EXPECT_EQ(C::instancia().prova, primero.toInt());
    EXPECT_TRUE(C::instancia().Modificado);
    // The list window is a shared instance that is hidden after use, so it can still be asked for
    // here.
    EXPECT_TRUE(frmContenedorLista_347::instancia()->isHidden());
    // On to the next box, as on the other screens.
    EXPECT_EQ(foco(), QStringLiteral("txtNif"));
}

// Each province list is named as its box is; a row chosen by Enter moves on
// to the box after, as Esc comes back to the code box.
TEST_F(PantallaArrendamientos, EachProvinceListIsNamedAfterItsBoxAndAChoiceMovesOn)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    const struct
    {
        QLineEdit* caja;
        bool elegir;
        const char* despues;
    } casos[] = {
        {p->txtCodProva, true, "txtNif"},
        {p->txtCodProvi, true, "txtVia"},
        {p->txtCodProvi, false, "txtCodProvi"},
    };
    QStringList nombres;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.despues);
        QStringList vistos;
        // Notes the three names a reader may meet, those of the window, its title and its list,
        // and then either moves down and chooses or leaves with Esc.
        m_modales->AlMostrarse<frmContenedorLista_347>([&vistos, elegir = c.elegir](frmContenedorLista_347& v) {
            vistos << v.accessibleName() << v.windowTitle() << v.lsvLista->accessibleName();
            if (elegir)
                QTest::keyClick(v.lsvLista, Qt::Key_Down);
            QTest::keyClick(v.lsvLista, elegir ? Qt::Key_Return : Qt::Key_Escape);
        });
        Enfocar(c.caja);
        QTest::keyClick(c.caja, Qt::Key_Return);
        EXPECT_TRUE(EsperarPendientes());
        Reactivar();
        const QString nombre = c.caja->accessibleName();
        EXPECT_EQ(vistos.join(u'|').toStdString(), QStringList({nombre, nombre, nombre}).join(u'|').toStdString());
        EXPECT_TRUE(FocoEn(c.despues)) << qPrintable(foco());
        nombres << nombre;
    }
    // The first entry comes from txtCodProva and the last from txtCodProvi, so the lists of the
    // two provinces must differ in name.
    EXPECT_NE(nombres.front(), nombres.back());
}

} // namespace

// Clicks one row and then another, and deletes. The second must be the one that goes, which shows
// that the lease acted on follows the last click.
TEST_F(PantallaArrendamientos, AClickedRowIsTheLeaseDeleted)
{
    const qint32 uno = Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
    const qint32 dos = Sembrar(QStringLiteral("00000000T"), QStringLiteral("TWO"), 2);
    Sembrar(QStringLiteral("12345678Z"), QStringLiteral("THREE"), 3);
    auto* p = Abrir();
    auto clic = [p](const QString& nombre) {
        ClicEnFila(p->lsvArrendamientos, nombre);
        EXPECT_TRUE(EsperarPendientes());
    };
    clic(QStringLiteral("ONE"));
    EXPECT_EQ(C::instancia().codarr, uno);
    clic(QStringLiteral("TWO"));
    EXPECT_EQ(C::instancia().codarr, dos);
    EXPECT_EQ(p->txtNombre->text(), QStringLiteral("TWO"));
    m_modales->ResponderMensaje(true);
    Pulsar(p->cmdEliminar);
    // For a row that no longer exists the query has no value to give, so both an empty and a null
    // result count as deleted.
    EXPECT_TRUE(Columna("razon", dos).isEmpty() || Columna("razon", dos).isNull());
    EXPECT_EQ(Columna("razon", uno).toString(), QStringLiteral("ONE"));
    EXPECT_EQ(Filas("TArrendamientos"), 2);
}

// Moves through the list by keys and checks after each step that the highlighted row, the key in
// the instance and the name in the box belong to the same lease. Were they to part, Editar or
// Eliminar would act on a row other than the one shown.
TEST_F(PantallaArrendamientos, ArrowKeysMoveTheHighlightAndTheRowActedOnAsOne)
{
    const qint32 uno = Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
    const qint32 dos = Sembrar(QStringLiteral("00000000T"), QStringLiteral("TWO"), 2);
    const qint32 tres = Sembrar(QStringLiteral("12345678Z"), QStringLiteral("THREE"), 3);
    auto* p = Abrir();
    auto* lista = p->lsvArrendamientos;
    // Gives the name when exactly one row is selected, and otherwise the number of rows, so a lost
    // or doubled highlight shows in the failure text.
    auto resaltada = [lista] {
        const auto filas = lista->selectedItems();
        return filas.size() == 1 ? filas.first()->text(3) : QStringLiteral("%1 rows").arg(filas.size());
    };
    struct Paso
    {
        const char* name;
        Qt::Key tecla; // Qt::Key_unknown: a click on the row
        const char* fila;
        qint32 clave;
    };
    // From the row the screen opens on, then after a click.
    const Paso pasos[] = {{"Up as it opens", Qt::Key_Up, "TWO", dos},  {"click", Qt::Key_unknown, "ONE", uno},
                          {"Down", Qt::Key_Down, "TWO", dos},          {"Down", Qt::Key_Down, "THREE", tres},
                          {"Home", Qt::Key_Home, "ONE", uno},          {"End", Qt::Key_End, "THREE", tres},
                          {"Up", Qt::Key_Up, "TWO", dos}};
    // The screen opens on the highest key, here the last row, so the first step up arrives at TWO.
    ASSERT_EQ(resaltada(), QStringLiteral("THREE"));
    lista->setFocus();
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.name);
        if (paso.tecla == Qt::Key_unknown)
            ClicEnFila(lista, QString::fromLatin1(paso.fila));
        else
            QTest::keyClick(lista, paso.tecla);
        EXPECT_EQ(resaltada(), QString::fromLatin1(paso.fila));
        EXPECT_EQ(C::instancia().codarr, paso.clave);
        EXPECT_EQ(p->txtNombre->text(), QString::fromLatin1(paso.fila));
    }
    Pulsar(p->cmdEditar);
    EXPECT_EQ(C::instancia().codarr, dos) << "Editar acts on the highlighted row";
    EXPECT_EQ(p->txtNombre->text(), QStringLiteral("TWO"));
    Pulsar(p->cmdCancelar);
    lista->setFocus();
    // The edit ended on TWO, so Home moves to another row before the deletion; ONE has to go, not
    // the lease edited last.
    QTest::keyClick(lista, Qt::Key_Home);
    m_modales->ResponderMensaje(true);
    Pulsar(p->cmdEliminar);
    EXPECT_TRUE(Columna("razon", uno).isEmpty() || Columna("razon", uno).isNull())
        << "Eliminar deletes the highlighted row";
    EXPECT_EQ(Filas("TArrendamientos"), 2);
}

// A screen reader reads a lease by its NIF and name, and each column by the
// heading its strip shows, in either language.
TEST_F(PantallaArrendamientos, RowsAreReadByNifAndNameAndColumnsByTheirHeadings)
{
    Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
    Sembrar(QStringLiteral("00000000T"), QStringLiteral("TWO"), 2);
    for (std::int32_t offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        auto* p = Abrir();
        auto* lista = p->lsvArrendamientos;
        // The screen opens on the lease with the highest key, which is the second one seeded.
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), "00000000T TWO");
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Up);
        EXPECT_EQ(NombreFilaActual(lista).toStdString(), "11111111H ONE");
        // One column has no heading, hence the empty name at the front. The headings are trimmed
        // because their captions may begin with a blank.
        EXPECT_EQ(NombresColumnas(lista).join(u'|').toStdString(),
                  QStringList({QString(), p->lblNifLista->text().trimmed(), p->lblNombreLista->text().trimmed(),
                               p->lblMunicipioLista->text().trimmed(), p->lblImporteLista->text().trimmed()})
                      .join(u'|')
                      .toStdString());
        Cerrar(p);
    }
}

// Closes the screen with a changed lease twice, first declining the question and then accepting
// it. Declining must keep both the screen and the text, and accepting must drop the lease
// unstored.
TEST_F(PantallaArrendamientos, LeavingWithATypedLeaseAsksFirst)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    Enfocar(p->txtNombre);
    QTest::keyClicks(p->txtNombre, QStringLiteral("TYPED"));
    QTest::keyClick(p->txtNombre, Qt::Key_Tab);
    EXPECT_TRUE(EsperarPendientes());
    ASSERT_TRUE(C::instancia().Modificado);
    QString pregunta;
    m_modales->ResponderMensaje(false, &pregunta);
    EXPECT_FALSE(p->close()) << "declined: the screen stays";
    EXPECT_EQ(pregunta, TablaCadenas::instancia().texto(412));
    EXPECT_EQ(p->txtNombre->text(), QStringLiteral("TYPED"));
    m_modales->ResponderMensaje(true);
    EXPECT_TRUE(p->close());
    EXPECT_TRUE(Esperar([this] { return m_pantalla.isNull(); })) << "the screen unloads";
    EXPECT_EQ(Filas("TArrendamientos"), 0);
}

// Closed while the name is still being typed: the question comes all the same.
TEST_F(PantallaArrendamientos, LeavingWhileStillTypingInABoxAsksFirst)
{
    auto* p = Abrir();
    Pulsar(p->cmdCrearArrendamiento);
    Enfocar(p->txtNombre);
    QTest::keyClicks(p->txtNombre, QStringLiteral("TYPED"));
    QString pregunta;
    m_modales->ResponderMensaje(false, &pregunta);
    EXPECT_FALSE(p->close()) << "declined: the screen stays";
    EXPECT_EQ(pregunta, TablaCadenas::instancia().texto(412));
    EXPECT_EQ(p->txtNombre->text(), QStringLiteral("TYPED"));
    // Asks the window for its own focus widget, which it remembers while inactive. The
    // application's focus widget could be null here, as offscreen the closed question does not
    // give the activation back.
    EXPECT_EQ(p->window()->focusWidget(), p->txtNombre) << "back in the box being typed in";
    m_modales->ResponderMensaje(true);
    EXPECT_TRUE(p->close());
    EXPECT_TRUE(Esperar([this] { return m_pantalla.isNull(); })) << "the screen unloads";
    EXPECT_EQ(Filas("TArrendamientos"), 0);
}

// A lease another copy of the program deleted (a second connection, at the
// moment each case gives) is met by a click, an arrow key or a command: the
// user is told in the program's words (never the error report), the row
// leaves the list and the count follows, the list goes on from the row below
// with the frame showing that row's lease, and nothing is stored.
TEST_F(PantallaArrendamientos, ALeaseAnotherCopyDeletedLeavesTheListWhenMet)
{
    // Declared before the lambdas and captured by reference, because each case opens a screen of
    // its own after they have been made.
    frmArrendamientos_347* p = nullptr;
    auto borrar = [this](qint32 clave) {
        Base().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE codarr = ?"), {clave});
    };
    auto renombrar = [&] {
        Enfocar(p->txtNombre);
        p->txtNombre->selectAll();
        QTest::keyClicks(p->txtNombre, QStringLiteral("CHANGED"));
        QTest::keyClick(p->txtNombre, Qt::Key_Tab);
        EXPECT_TRUE(EsperarPendientes());
    };
    auto nombres = [&p] {
        QStringList r;
        for (int i = 1; i <= p->lsvArrendamientos->itemCount(); ++i)
            r << p->lsvArrendamientos->item(i)->text(3);
        return r.join(u',');
    };
    struct Caso
    {
        const char* name;
        // Receives the key of TWO, the lease that disappears, and decides at which point of the
        // user's steps it is deleted.
        std::function<void(qint32 dos)> orden;
    };
    const Caso casos[] = {
        {"a click",
         [&](qint32 dos) {
             borrar(dos);
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("TWO"));
         }},
        {"an arrow key",
         [&](qint32 dos) {
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("ONE"));
             borrar(dos);
             p->lsvArrendamientos->setFocus();
             QTest::keyClick(p->lsvArrendamientos, Qt::Key_Down);
         }},
        {"Editar",
         [&](qint32 dos) {
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("TWO"));
             borrar(dos);
             QTest::mouseClick(p->cmdEditar, Qt::LeftButton);
         }},
        {"Guardar",
         [&](qint32 dos) {
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("TWO"));
             Pulsar(p->cmdEditar);
             renombrar();
             borrar(dos);
             QTest::mouseClick(p->cmdGuardar, Qt::LeftButton);
         }},
        {"Eliminar",
         [&](qint32 dos) {
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("TWO"));
             borrar(dos);
             // This yes answers the confirmation. The notice that the lease is gone follows it and
             // has no answer queued, here as in the other cases.
             m_modales->ResponderMensaje(true);
             QTest::mouseClick(p->cmdEliminar, Qt::LeftButton);
         }},
        {"Cancelar",
         [&](qint32 dos) {
             ClicEnFila(p->lsvArrendamientos, QStringLiteral("TWO"));
             Pulsar(p->cmdEditar);
             renombrar();
             borrar(dos);
             QTest::mouseClick(p->cmdCancelar, Qt::LeftButton);
         }},
    };
    const QString aviso = TablaCadenas::instancia().texto(787);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Starts from an empty table, so that whatever an earlier case left there does not count
        // in this one.
        Base().execute(QStringLiteral("DELETE FROM TArrendamientos"));
        Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
        const qint32 dos = Sembrar(QStringLiteral("22222222J"), QStringLiteral("TWO"), 2);
        Sembrar(QStringLiteral("12345678Z"), QStringLiteral("THREE"), 3);
        // Forgets the lease that was current in the case before, whose row has just been deleted.
        C::instancia().codarr = 0;
        p = Abrir();
        m_modales->mensajes.clear();
        m_modales->ventanas.clear();
        c.orden(dos);
        // On failure the windows and messages that did appear are printed, which shows what came
        // in place of the notice.
        ASSERT_TRUE(Esperar([&] { return m_modales->mensajes.contains(aviso); }))
            << m_modales->ventanas.join(u' ').toStdString() << ": " << m_modales->mensajes.join(u'|').toStdString();
        EXPECT_FALSE(m_modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
        EXPECT_EQ(nombres(), QStringLiteral("ONE,THREE"));
        EXPECT_EQ(p->txtArrendamientos->text(), QStringLiteral("2"));
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, ModoArrendamientosConsulta);
        // THREE is the row below the one removed, so the list goes on from there and not from its
        // start.
        EXPECT_EQ(FilaResaltada(p->lsvArrendamientos), "THREE");
        EXPECT_EQ(p->txtNombre->text(), QStringLiteral("THREE"));
        EXPECT_EQ(Filas("TArrendamientos"), 2);
        // Two cases renamed the lease before it vanished. The save must not bring it back as a new
        // row under the changed name.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM TArrendamientos WHERE razon = 'CHANGED'")).toLong(), 0);
        // An edit that was cut short may leave the flag set, and closing would then raise a
        // question that no one answers.
        C::instancia().Modificado = false;
        Cerrar(p);
    }
}

// The party screen opened from here shows the leases stored, also when
// another copy of the program (a second connection) deleted or added some
// since this list was read.
TEST_F(PantallaArrendamientos, ThePartyScreenGetsTheStoredCountOfLeases)
{
    Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
    const qint32 dos = Sembrar(QStringLiteral("22222222J"), QStringLiteral("TWO"), 2);
    auto* p = Abrir();
    ASSERT_EQ(p->txtArrendamientos->text(), QStringLiteral("2"));
    Base().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE codarr = ?"), {dos});
    Pulsar(p->cmdCrearDeclarado);
    EXPECT_EQ(m_declarados, 1);
    // The list was read with two leases and one was deleted since, so a 1 here shows that the
    // count was taken from the store and not from the rows on screen.
    EXPECT_EQ(cListaDeclaraciones::instancia().NoArrendamientos, 1);
}

// Crear leaves no listed lease highlighted: the lease being made is none of
// them.
TEST_F(PantallaArrendamientos, CrearLeavesNoRowHighlighted)
{
    Sembrar(QStringLiteral("11111111H"), QStringLiteral("ONE"), 1);
    Sembrar(QStringLiteral("22222222J"), QStringLiteral("TWO"), 2);
    auto* p = Abrir();
    // TWO was stored last and has the higher key, so it is the row the screen opens on.
    ASSERT_EQ(FilaResaltada(p->lsvArrendamientos), "TWO");
    Pulsar(p->cmdCrearArrendamiento);
    EXPECT_TRUE(p->lsvArrendamientos->selectedItems().isEmpty());
    Pulsar(p->cmdCancelar);
    EXPECT_EQ(FilaResaltada(p->lsvArrendamientos), "TWO") << "Cancelar highlights the newest lease again";
}
