/*
 * Drives the control that moves declarants between an available list (lsvOrg) and a chosen one
 * (lsvDes), first inside a bare host window and then inside the real screens that embed it. Each
 * test stores declarations, sets the shared run data in cImprGrabar, embeds the control and works
 * its buttons, reading back the lists, the codes from CargarDtes and the signal sent to the host.
 * The run data must be set before the control is initialised, because the first fill and the state
 * of the buttons depend on it. cmdUD and cmdVD move one or all in, cmdUI and cmdVI one or all
 * back.
 */
#include "PrintingFixture.h"

#include "kit/frmContenedorLista_347.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"
#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmImpOpeArr_347.h"
#include "printing/frmImprimirGrabar_347.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "support/Esperar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace ulmora;

namespace {

// A host screen with the controls the selection control enables by name.
struct Anfitrion
{
    explicit Anfitrion(const char* nombre)
    {
        ventana.setObjectName(QLatin1String(nombre));
        ventana.resize(900, 400);
        for (const char* n : {"chkImprimir", "chkGrabar", "chkDeclarados", "chkArrendamientos"}) {
            auto* c = new QCheckBox(QLatin1String(n), &ventana);
            c->setObjectName(QLatin1String(n));
            // The offset uses the count before this box is added, so the boxes stand at heights 0,
            // 20, 40 and 60 without overlapping.
            c->move(700, 20 * int(casillas.size()));
            casillas.push_back(c);
        }
        for (const char* n : {"cmdAceptar", "cmdEnviar"}) {
            auto* b = new QPushButton(QLatin1String(n), &ventana);
            b->setObjectName(QLatin1String(n));
            // Buttons start disabled and boxes enabled and unticked, so a change made by the
            // embedded control would show in either kind.
            b->setEnabled(false);
            b->move(700, 200 + 30 * int(botones.size()));
            botones.push_back(b);
        }
    }
    QCheckBox* casilla(const char* n) const { return ventana.findChild<QCheckBox*>(QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return ventana.findChild<QPushButton*>(QLatin1String(n)); }

    // Owns every box and button as their Qt parent; the two vectors hold plain pointers that are
    // good only while this window lives.
    QWidget ventana;
    std::vector<QCheckBox*> casillas;
    std::vector<QPushButton*> botones;
};

QStringList nifs(const ui::ListView* lista)
{
    QStringList r;
    // List items count from 1, not 0. Column 2 holds the NIF, while column 0 holds the
    // four-character code.
    for (int i = 1; i <= lista->itemCount(); ++i)
        r << lista->item(i)->text(2);
    return r;
}

class SeleccionDeclarantes : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        auto& run = cImprGrabar::instancia();
        // cImprGrabar outlives the test, so a year left by an earlier one is cleared here. Tests
        // that choose several declarants turn UnDte off themselves before calling Embeber.
        run.Ejercicio = 0;
        run.UnDte = true;
        cDeclarante::instancia().vBufferDeclarantes = automation::Variant::null();
    }

    // The order matters: the signal is connected and the euro limit set before Inicializar, which
    // does the first fill. Connected later, the opening notice of (0, true) would be missed.
    // Clearing eleccion first ensures that a value found there comes from this control.
    ctrListaDecl_347* Embeber(Anfitrion& host, bool soloEuros = false)
    {
        host.ventana.show();
        auto* control = ctrListaDecl_347::Anadir(&host.ventana);
        eleccion = {};
        QObject::connect(control, &ctrListaDecl_347::EleccionCambiada, control,
                         [this](int elegidos, bool unDeclarante) { eleccion = {elegidos, unDeclarante}; });
        control->show();
        control->blnSoloEuros = soloEuros;
        control->Inicializar();
        return control;
    }

    // What the control last told its host: how many are chosen, and
    // whether the run is for one declarant.
    std::optional<std::pair<int, bool>> eleccion;
};

TEST_F(SeleccionDeclarantes, OneDeclarantRunTellsTheHostWhileOneIsChosen)
{
    ConDeclaracion(QStringLiteral("10000001S"), QStringLiteral("BETA"));
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    // A declaration of 2001 in pesetas, which must stay out of the list because the control opens
    // on 2002 in euros.
    ConDeclaracion(QStringLiteral("10000009T"), QStringLiteral("OTRA"), 2001, QStringLiteral("P"));
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);

    EXPECT_EQ(c->objectName(), QStringLiteral("ctrdatos"));
    EXPECT_EQ(c->txtEjercicio->text(), QStringLiteral("2002"));
    EXPECT_TRUE(c->optEuros->isChecked());
    // The order shown is not that of storing: 10000000Z was stored second and comes first.
    EXPECT_EQ(nifs(c->lsvOrg), (QStringList{QStringLiteral("10000000Z"), QStringLiteral("10000001S")}));
    EXPECT_EQ(c->lsvOrg->item(1)->text(0).size(), 4);
    EXPECT_TRUE(c->cmdUD->isEnabled());
    // Moving all is disabled in a run for one declarant, even though two are available.
    EXPECT_FALSE(c->cmdVD->isEnabled());
    EXPECT_EQ(eleccion, std::pair(0, true));

    c->cmdUD->click();
    EXPECT_EQ(c->lsvDes->itemCount(), 1);
    EXPECT_EQ(eleccion, std::pair(1, true));
    // One chosen declarant fills the run, so no second can be moved in until the first goes back.
    EXPECT_FALSE(c->cmdUD->isEnabled());
    EXPECT_TRUE(c->cmdUI->isEnabled());

    c->cmdUI->click();
    EXPECT_EQ(c->lsvDes->itemCount(), 0);
    EXPECT_EQ(eleccion, std::pair(0, true));
    EXPECT_EQ(c->lsvOrg->itemCount(), 2);
}

TEST_F(SeleccionDeclarantes, ChosenCodesComeBackInTheOrderMovedWithYearAndCurrency)
{
    const qint32 a = ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    const qint32 b = ConDeclaracion(QStringLiteral("10000001S"), QStringLiteral("BETA"));
    const qint32 d = ConDeclaracion(QStringLiteral("10000002Q"), QStringLiteral("GAMMA"));
    cImprGrabar::instancia().UnDte = false;
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    ASSERT_EQ(c->lsvOrg->itemCount(), 3);

    // Pick 0000000(2), then (0), then (1).
    c->lsvOrg->selectItem(c->lsvOrg->item(3));
    c->cmdUD->click();
    c->lsvOrg->selectItem(c->lsvOrg->item(1));
    c->cmdUD->click();
    // No row is selected for this third move: after two moves only BETA is left, and the control
    // must move it all the same.
    c->cmdUD->click();
    ASSERT_EQ(c->lsvDes->itemCount(), 3);

    // Codes are keys padded with zeros to four digits, so key 3 comes back as "0003". They follow
    // the order of the moves, GAMMA, ALFA, BETA, and not the order of the keys.
    const auto codigos = c->CargarDtes();
    ASSERT_EQ(codigos.ubound(), 2);
    EXPECT_EQ(codigos.at(0).toString(), QStringLiteral("%1").arg(d, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(codigos.at(1).toString(), QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(codigos.at(2).toString(), QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(cImprGrabar::instancia().Ejercicio, 2002);
    EXPECT_EQ(cImprGrabar::instancia().Moneda, QStringLiteral("E"));
    EXPECT_EQ(eleccion, std::pair(3, false));

    c->cmdVI->click();
    const auto vacio = c->CargarDtes();
    // With nothing chosen the array still has one slot, and that slot is empty. Its upper bound of
    // 0 is the same as for one chosen declarant, so a caller has to look at the element itself.
    EXPECT_EQ(vacio.ubound(), 0);
    EXPECT_TRUE(vacio.at(0).isEmpty());
    EXPECT_EQ(eleccion, std::pair(0, false));
}

// Moving all keeps the order the list shows, here sorted by name, and the
// chosen codes follow the chosen list.
TEST_F(SeleccionDeclarantes, MovingAllKeepsTheOrderShown)
{
    const qint32 beta = ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("BETA"));
    const qint32 alfa = ConDeclaracion(QStringLiteral("10000001S"), QStringLiteral("ALFA"));
    const qint32 gamma = ConDeclaracion(QStringLiteral("10000002Q"), QStringLiteral("GAMMA"));
    cImprGrabar::instancia().UnDte = false;
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    // A click on the name heading sorts the available list. BETA was stored before ALFA, so the
    // sorted order differs from the order of the keys and a move that fell back on the keys would
    // be noticed.
    QTest::mouseClick(c->lblNomOrg, Qt::LeftButton);
    const QStringList porNombre{QStringLiteral("10000001S"), QStringLiteral("10000000Z"), QStringLiteral("10000002Q")};
    ASSERT_EQ(nifs(c->lsvOrg), porNombre);

    QTest::mouseClick(c->cmdVD, Qt::LeftButton);
    EXPECT_EQ(nifs(c->lsvDes), porNombre);
    const auto codigos = c->CargarDtes();
    ASSERT_EQ(codigos.ubound(), 2);
    const qint32 esperados[] = {alfa, beta, gamma};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(codigos.at(i).toString(), QStringLiteral("%1").arg(esperados[i], 4, 10, QLatin1Char('0')));

    // The way back must keep the order as well, so the available list ends as it was before the
    // move.
    QTest::mouseClick(c->cmdVI, Qt::LeftButton);
    EXPECT_EQ(nifs(c->lsvOrg), porNombre);
}

TEST_F(SeleccionDeclarantes, MovingAllStopsAtAnInvalidNifAndStartsAfresh)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    // The letter does not match the number; 10000001S is the valid form used in the other tests.
    // The two declarants around it are valid, yet neither may remain chosen once the move has
    // failed.
    ConDeclaracion(QStringLiteral("10000001A"), QStringLiteral("MALO"));
    ConDeclaracion(QStringLiteral("10000002Q"), QStringLiteral("GAMMA"));
    cImprGrabar::instancia().UnDte = false;
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    c->lsvOrg->selectItem(c->lsvOrg->item(1));

    // Must exist before the click: the message box is modal, so the click does not return until
    // something answers it.
    Modales respuesta(Modales::Aceptar);
    c->cmdVD->click();
    ASSERT_EQ(respuesta.mensajes.size(), 1);
    EXPECT_EQ(respuesta.mensajes[0], QStringLiteral("El NIF 10000001A es erroneo o carece de dígito de control "));
    EXPECT_EQ(respuesta.titulos[0], QStringLiteral("NIF Erroneo"));
    EXPECT_EQ(c->lsvDes->itemCount(), 0);
    EXPECT_EQ(c->lsvOrg->itemCount(), 3);
}

TEST_F(SeleccionDeclarantes, ListsWidenWhileTheyHoldNineRows)
{
    // All nine letters are valid, because moving all stops at the first invalid NIF and the chosen
    // list would never reach nine rows.
    const char* const validos[] = {"10000000Z", "10000001S", "10000002Q", "10000003V", "10000004H",
                                   "10000005L", "10000006C", "10000007K", "10000008E"};
    for (const char* nif : validos)
        ConDeclaracion(QLatin1String(nif), QStringLiteral("NOMBRE"));
    cImprGrabar::instancia().UnDte = false;
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    ASSERT_EQ(c->lsvOrg->itemCount(), 9);
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvOrg), 3920);
    // The chosen list, still untouched, starts at 3680, which is not the 3700 that the available
    // list takes when it narrows.
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvDes), 3680);

    c->cmdUD->click();
    // Eight rows are left, one below the limit, so the list narrows from 3920 to 3700. Moving that
    // declarant back makes nine again and restores the width.
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvOrg), 3700);

    c->cmdUI->click();
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvOrg), 3920);
    c->cmdVD->click();
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvDes), 3920);
    EXPECT_EQ(ctrListaDecl_347::AnchoTwips(c->lsvOrg), 3700);
}

// The state-format box between the lists shows its whole caption in either
// language.
TEST_F(SeleccionDeclarantes, StateFormatCaptionFitsItsBox)
{
    for (const int idioma : {0, 10000}) {
        SCOPED_TRACE(idioma);
        // Set before the host and the control are built, so that the control starts in the
        // language being measured. Each turn makes a new host for the same reason.
        OffsetIdioma = idioma;
        Anfitrion host("frmImpOpeArr_347");
        auto* c = Embeber(host);
        EXPECT_LE(c->chkEstatal->sizeHint().width(), c->chkEstatal->width()) << c->chkEstatal->text().toStdString();
    }
    OffsetIdioma = 0;
}

TEST_F(SeleccionDeclarantes, BackToOneDeclarantWithSeveralChosenStartsAfresh)
{
    for (const char* nif : {"10000000Z", "10000001S", "10000002Q"})
        ConDeclaracion(QLatin1String(nif), QStringLiteral("NOMBRE"));
    cImprGrabar::instancia().UnDte = false;
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    c->cmdVD->click();
    ASSERT_EQ(c->lsvDes->itemCount(), 3);

    cImprGrabar::instancia().UnDte = true;
    // Changing UnDte does nothing visible by itself; this call applies it. Three chosen declarants
    // cannot stand in a run for one, so the control refills its lists, leaving none chosen and all
    // three available.
    c->PresentarBotonesListas();
    EXPECT_EQ(c->lsvDes->itemCount(), 0);
    EXPECT_EQ(eleccion, std::pair(0, true)) << "the host is told of the fresh fill";
    EXPECT_EQ(c->lsvOrg->itemCount(), 3);
    EXPECT_TRUE(c->cmdUD->isEnabled());
    EXPECT_FALSE(c->cmdUI->isEnabled());
    // Three declarants are available again, but the run is now for one, so moving all stays
    // disabled while moving one is allowed.
    EXPECT_FALSE(c->cmdVD->isEnabled());
    EXPECT_FALSE(c->cmdVI->isEnabled());
}

// Whatever its host is called and whatever controls it has, the control
// sets none of them: each host screen sets its own.
TEST_F(SeleccionDeclarantes, TheControlLeavesItsHostsControlsAlone)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    c->cmdUD->click();
    c->cmdUI->click();
    // One declarant has gone in and out by now. The boxes carry names found on the real screens,
    // so a control that still looked its host's boxes up by name would have disabled or ticked
    // them.
    for (QCheckBox* casilla : host.casillas) {
        EXPECT_TRUE(casilla->isEnabled()) << qPrintable(casilla->objectName());
        EXPECT_FALSE(casilla->isChecked()) << qPrintable(casilla->objectName());
    }
    host.boton("cmdEnviar")->setEnabled(false);
    // Moves a declarant in with the send button disabled; the button must stay so, since enabling
    // it is the host's job.
    c->cmdUD->click();
    EXPECT_FALSE(host.boton("cmdEnviar")->isEnabled());
}

// The three screens that embed the control, each setting its own run
// controls by what is chosen: one declarant in, then back out.
TEST_F(SeleccionDeclarantes, EachHostSetsItsOwnControls)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    struct Caso
    {
        const char* name;
        std::function<QWidget*()> abrir;
        std::vector<const char*> controles; // enabled only while one is chosen
        bool marcados;                      // and ticked by the control meanwhile
        bool estatal;                       // the state-format box shows
        const char* aceptar;                // disabled when the last one goes back
    };
    const Caso casos[] = {
        {"print screen", [] { return new frmImprimirGrabar_347; }, {"chkImprimir", "chkGrabar"}, false, false,
         "cmdAceptar"},
        {"import screen", [] { return new frmImpOpeArr_347; }, {"chkDeclarados", "chkArrendamientos"}, true, true,
         nullptr},
        {"telematic screen", [] { return new frmEnvTelematico_347; }, {"cmdEnviar"}, false, false, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.name);
        // The run data is shared by the three screens, so it is set again before each is built;
        // otherwise one case could change how the next one opens.
        cImprGrabar::instancia().ProcImprimir = 0;
        cImprGrabar::instancia().IndCol = 0;
        cImprGrabar::instancia().TipoEnvio = 1;
        std::unique_ptr<QWidget> pantalla(k.abrir());
        pantalla->show();
        // The mouse clicks and visibility checks below need a window that is really on screen, so
        // the test waits for it instead of relying on show alone.
        ASSERT_TRUE(EsperarExpuesta(pantalla.get()));
        auto* c = pantalla->findChild<ctrListaDecl_347*>(QStringLiteral("ctrdatos"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->chkEstatal->isVisible(), k.estatal);
        // Looks up by the common base of check boxes and push buttons, so the same checks serve
        // both. An unknown name gives null, which the first loop asserts against before any use.
        auto control = [&](const char* nombre) {
            return pantalla->findChild<QAbstractButton*>(QLatin1String(nombre));
        };
        for (const char* n : k.controles) {
            ASSERT_TRUE(control(n)) << n;
            EXPECT_FALSE(control(n)->isEnabled()) << n;
        }

        QTest::mouseClick(c->cmdUD, Qt::LeftButton);
        ASSERT_EQ(c->lsvDes->itemCount(), 1);
        for (const char* n : k.controles) {
            EXPECT_TRUE(control(n)->isEnabled()) << n;
            // A push button that cannot be ticked reports false here, which agrees with the false
            // given for the telematic screen.
            EXPECT_EQ(control(n)->isChecked(), k.marcados) << n;
            // Ticks the boxes that the screen left unticked. Without this, the later check that
            // they end unticked would pass on the print screen even if nothing cleared them.
            if (control(n)->isCheckable())
                control(n)->setChecked(true);
        }
        // Only the print screen names such a button; null skips the check for the other two.
        if (k.aceptar) {
            EXPECT_TRUE(control(k.aceptar)->isEnabled()) << k.aceptar;
        }

        QTest::mouseClick(c->cmdUI, Qt::LeftButton);
        for (const char* n : k.controles) {
            EXPECT_FALSE(control(n)->isEnabled()) << n;
            EXPECT_FALSE(control(n)->isChecked()) << n;
        }
        if (k.aceptar) {
            EXPECT_FALSE(control(k.aceptar)->isEnabled()) << k.aceptar;
        }
        EXPECT_EQ(c->chkEstatal->isVisible(), k.estatal);
    }
}

// The year list offers only euro years on the screen whose runs start from
// them (the telematic one), every year on the others.
TEST_F(SeleccionDeclarantes, TheYearListOffersEuroYearsOnlyToTheTelematicScreen)
{
    // The only declaration stored here is of 2005, yet 2001 is expected on two of the screens, so
    // the list is not limited to years that have declarations.
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"), 2005);
    struct Caso
    {
        const char* name;
        std::function<QWidget*()> abrir;
        bool soloEuros;
    };
    const Caso casos[] = {
        {"print screen", [] { return new frmImprimirGrabar_347; }, false},
        {"import screen", [] { return new frmImpOpeArr_347; }, false},
        {"telematic screen", [] { return new frmEnvTelematico_347; }, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.name);
        cImprGrabar::instancia().ProcImprimir = 0;
        cImprGrabar::instancia().TipoEnvio = 1;
        std::unique_ptr<QWidget> pantalla(k.abrir());
        pantalla->show();
        auto* c = pantalla->findChild<ctrListaDecl_347*>(QStringLiteral("ctrdatos"));
        ASSERT_TRUE(c);
        QStringList anios;
        Modales modales;
        // Registered before the click because the year list is modal. The handler copies the years
        // and then rejects the list, which lets the click return without a year being picked.
        modales.AlMostrarse<frmContenedorLista_347>([&anios](frmContenedorLista_347& lista) {
            for (int i = 1; i <= lista.lsvLista->itemCount(); ++i)
                anios << lista.lsvLista->item(i)->text(0);
            lista.reject();
        });
        QTest::mouseClick(c->picEjercicio, Qt::LeftButton);
        // Shows that the list opened and was read. With no years collected, the absence of 2001 on
        // the telematic screen would prove nothing.
        ASSERT_TRUE(anios.contains(QStringLiteral("2005"))) << anios.join(u' ').toStdString();
        EXPECT_EQ(anios.contains(QStringLiteral("2001")), !k.soloEuros) << anios.join(u' ').toStdString();
    }
}

TEST_F(SeleccionDeclarantes, OpensOnTheLatestDeclarationAndFollowsTheYearPicked)
{
    // Three declarations, each of another year. The control must open on 2005, and the later pick
    // of 2001 can list only PESETAS, the one declaration of that year.
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("PESETAS"), 2001, QStringLiteral("P"));
    ConDeclaracion(QStringLiteral("10000001S"), QStringLiteral("EUROS"), 2000, QStringLiteral("E"));
    ConDeclaracion(QStringLiteral("10000002Q"), QStringLiteral("NUEVA"), 2005, QStringLiteral("E"));
    {
        SCOPED_TRACE("the latest is of 2005");
        Anfitrion host("frmImprimirGrabar_347");
        auto* c = Embeber(host);
        EXPECT_EQ(c->txtEjercicio->text(), QStringLiteral("2005"));
        EXPECT_EQ(nifs(c->lsvOrg), QStringList{QStringLiteral("10000002Q")});

        // Picking 2001 refills with that year, then pesetas may be chosen.
        ui::ListView anios;
        // Stands in for the year picker. SelValorLista receives nothing but the list, so the tag
        // and the selected row have to tell it which field is being set and to what value.
        ui::setTag(&anios, QStringLiteral("Ejercicio"));
        anios.selectItem(anios.addItem(QStringLiteral("c2001"), QStringLiteral("2001")));
        c->SelValorLista(&anios);
        EXPECT_EQ(cImprGrabar::instancia().Ejercicio, 2001);
        EXPECT_EQ(c->txtEjercicio->text(), QStringLiteral("2001"));
        EXPECT_TRUE(c->optPesetas->isEnabled());
        // Picking a year that allows pesetas leaves euros selected; the peseta declaration appears
        // only after the option is clicked.
        EXPECT_TRUE(c->optEuros->isChecked());
        c->optPesetas->click();
        EXPECT_EQ(nifs(c->lsvOrg), QStringList{QStringLiteral("10000000Z")});
        // The default file name follows the year picked: 2001 gives a name ending in 01.
        EXPECT_TRUE(cSelFichero::instancia().RutaPorDefecto.endsWith(QStringLiteral("/347_OP01.txt")));
    }
}

TEST_F(SeleccionDeclarantes, KeysAloneMoveADeclarantIn)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("ALFA"));
    Anfitrion host("frmImprimirGrabar_347");
    auto* c = Embeber(host);
    // Keyboard focus needs an active window, so this comes before setFocus.
    host.ventana.activateWindow();
    c->lsvOrg->setFocus();
    // No row is selected by the test, so Return has to act on the row the control itself left
    // current after the fill.
    QTest::keyClick(c->lsvOrg, Qt::Key_Return);
    EXPECT_EQ(c->lsvDes->itemCount(), 1);
    // Accessible names are what a screen reader announces; the list and the move button have to
    // supply one for use without a mouse.
    EXPECT_FALSE(c->lsvOrg->accessibleName().isEmpty());
    EXPECT_FALSE(c->cmdUD->accessibleName().isEmpty());
    EXPECT_EQ(c->optEuros->accessibleName(), QStringLiteral("Euros"));
}

} // namespace
