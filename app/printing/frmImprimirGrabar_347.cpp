/*
 * Builds and drives the screen that prints declarations, records them to a file, or does both.
 * ProcImprimir must be set before the screen is made: 1 shows the data of the declaration at hand,
 * any other value embeds a list to choose declarants from. PresentarBotones turns the ticked boxes
 * into what is enabled. Accepting checks the choice and goes on to EjecutarOperaciones, which
 * prints first, records second and reports failures. The shared cImprGrabar object carries the
 * kind of run, the declarants and the presentation date between these steps.
 */
#include "printing/frmImprimirGrabar_347.h"

#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Idioma.h"
#include "kit/Globales.h"
#include "kit/LogoAutoridad.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/VentanaPrincipal.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "kit/frmMsgBox_347.h"
#include "printing/ReglasImprimirGrabar.h"
#include "state/AvisoPdf.h"
#include "state/Imprimir.h"
#include "state/ImprimirGeneral.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace ulmora {

using ui::twipsRect;

namespace {

// Adding OffsetIdioma lets one id serve each language, so callers pass the base id and must not
// add the offset themselves.
QString texto(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

// The parent given here owns the control, so nothing in this class deletes one by hand. Positions
// are in twips relative to that parent, which is why the controls inside fraDeclarante start again
// from small coordinates.
template <typename W>
W* crear(QWidget* padre, const char* nombre, int x, int y, int w, int h)
{
    auto* control = new W(padre);
    control->setObjectName(QLatin1String(nombre));
    control->setGeometry(twipsRect(x, y, w, h));
    return control;
}

// Does nothing when there is no main window, so a run can go on without one. A call with false
// must be matched by one with true on every way out of a run.
void habilitarPrincipal(bool si)
{
    if (QWidget* principal = General::Principal())
        principal->setEnabled(si);
}

// The run keeps the interface thread busy, so a normal update would wait until the end. repaint
// draws the new title at once.
void TituloBarra(const QString& titulo)
{
    auto* barra = frmBarraDeProgreso_347::instancia();
    barra->lblTitulo->setText(titulo);
    barra->repaint();
}

// Closing a bar that is already closed does no harm, which lets the steps of a run and its final
// cleanup both call this.
void cerrarBarra()
{
    frmBarraDeProgreso_347::instancia()->close();
}

const QString Imprimiendo = QStringLiteral("Imprimiendo");
const QString Grabando = QStringLiteral("Grabando");

} // namespace

frmImprimirGrabar_347::frmImprimirGrabar_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmImprimirGrabar_347"));
    // A twip is 1/1440 of an inch: at 96 dpi 15 of them make a pixel, and 10440 are 696 pixels.
    setFixedSize(ui::twipsToPixels(10440, 6700));

    shpTitulo = crear<ui::Shape>(this, "shpTitulo", 120, 120, 10200, 420);
    lblTitGrabImpr = crear<QLabel>(this, "lblTitGrabImpr", 240, 150, 8000, 360);
    QFont negrita = lblTitGrabImpr->font();
    negrita.setBold(true);
    lblTitGrabImpr->setFont(negrita);
    Logo = crear<QLabel>(this, "Logo", 9780, 135, 390, 390);
    Logo->setPixmap(LogoAutoridad(ui::twipsToPixels(390)));

    shpMarco1_TipoPre = crear<ui::Shape>(this, "shpMarco1_TipoPre", 120, 650, 10200, 500);
    lblTipoPre = crear<QLabel>(this, "lblTipoPre", 240, 760, 2400, 300);
    optIndividual = crear<QRadioButton>(this, "optIndividual", 2800, 740, 2400, 320);
    optColectiva = crear<QRadioButton>(this, "optColectiva", 5400, 740, 2400, 320);

    fraDeclarante = crear<QGroupBox>(this, "fraDeclarante", 120, 1700, 10200, 2100);
    auto caja = [this](const char* nombre, int x, int y, int w) {
        auto* t = crear<QLineEdit>(fraDeclarante, nombre, x, y, w, 315);
        t->setReadOnly(true);
        // Shown, not typed in: no Tab stop.
        t->setFocusPolicy(Qt::ClickFocus);
        // CargarControl finds the boxes to paint grey by this tag, compared without regard to
        // case. A box made without it would keep the look of an editable one.
        ui::setTag(t, QStringLiteral("Cabecera"));
        return t;
    };
    lblTitDeclarante = crear<QLabel>(fraDeclarante, "lblTitDeclarante", 120, 120, 4000, 300);
    lblTitDeclarante->setFont(negrita);
    lblNifDeclarante = crear<QLabel>(fraDeclarante, "lblNifDeclarante", 120, 480, 1200, 300);
    txtNifDeclarante = caja("txtNifDeclarante", 1400, 450, 1800);
    lblNombreDeclarante = crear<QLabel>(fraDeclarante, "lblNombreDeclarante", 3400, 480, 1200, 300);
    txtNombreDeclarante = caja("txtNombreDeclarante", 4700, 450, 5300);
    lblDatosDeclaracion = crear<QLabel>(fraDeclarante, "lblDatosDeclaracion", 120, 960, 4000, 300);
    lblDatosDeclaracion->setFont(negrita);
    lblEjercicio = crear<QLabel>(fraDeclarante, "lblEjercicio", 120, 1320, 1200, 300);
    txtEjercicio = caja("txtEjercicio", 1400, 1290, 900);
    lblMoneda = crear<QLabel>(fraDeclarante, "lblMoneda", 2500, 1320, 1000, 300);
    txtMoneda = caja("txtMoneda", 3500, 1290, 1300);
    imgDeclaracion = crear<QLabel>(fraDeclarante, "imgDeclaracion", 4900, 1320, 300, 300);
    lblDeclarados = crear<QLabel>(fraDeclarante, "lblDeclarados", 120, 1700, 1900, 300);
    txtDeclarados = caja("txtDeclarados", 2100, 1670, 900);
    lblArrendamiento = crear<QLabel>(fraDeclarante, "lblArrendamiento", 3400, 1700, 2400, 300);
    txtArrendamientos = caja("txtArrendamientos", 5900, 1670, 900);
    const std::pair<QLabel*, QWidget*> parejas[] = {{lblNifDeclarante, txtNifDeclarante},
                                                    {lblNombreDeclarante, txtNombreDeclarante},
                                                    {lblEjercicio, txtEjercicio},
                                                    {lblMoneda, txtMoneda},
                                                    {lblDeclarados, txtDeclarados},
                                                    {lblArrendamiento, txtArrendamientos}};
    for (const auto& [etiqueta, control] : parejas)
        etiqueta->setBuddy(control);

    shpOpciones = crear<ui::Shape>(this, "shpOpciones", 120, 3950, 3000, 2050);
    lblOpciones = crear<QLabel>(this, "lblOpciones", 240, 4030, 2800, 300);
    lblOpciones->setFont(negrita);
    chkImprimir = crear<QCheckBox>(this, "chkImprimir", 240, 4450, 2800, 320);
    chkGrabar = crear<QCheckBox>(this, "chkGrabar", 240, 4850, 2800, 320);

    shpOpcionesImp = crear<ui::Shape>(this, "shpOpcionesImp", 3300, 3950, 7020, 2050);
    lblOpcionesImp = crear<QLabel>(this, "lblOpcionesImp", 3420, 4030, 6000, 300);
    lblOpcionesImp->setFont(negrita);
    chkEtiquetas = crear<QCheckBox>(this, "chkEtiquetas", 3420, 4350, 6700, 300);
    chkBorrador = crear<QCheckBox>(this, "chkBorrador", 3420, 4650, 6700, 300);
    chkInteresado = crear<QCheckBox>(this, "chkInteresado", 3420, 4950, 6700, 300);
    chkAdministracion = crear<QCheckBox>(this, "chkAdministracion", 3420, 5250, 6700, 300);
    labelFechaPresentacion = crear<QLabel>(this, "labelFechaPresentacion", 3420, 5620, 2800, 300);
    txtFechaPresentacion = crear<QLineEdit>(this, "txtFechaPresentacion", 6300, 5580, 1500, 330);
    txtFechaPresentacion->setMaxLength(10);
    lblFecha = crear<QLabel>(this, "lblFecha", 7900, 5620, 1800, 300);
    labelFechaPresentacion->setBuddy(txtFechaPresentacion);

    cmdOpcImp = crear<QPushButton>(this, "cmdOpcImp", 120, 6150, 3000, 420);
    cmdAceptar = crear<QPushButton>(this, "cmdAceptar", 6900, 6150, 1600, 420);
    cmdCancelar = crear<QPushButton>(this, "cmdCancelar", 8700, 6150, 1620, 420);
    General::RegistrarBotonCancelar(this, cmdCancelar);
    // Nothing is ticked yet, so there is nothing to accept; PresentarBotones enables the button
    // once a choice is complete.
    cmdAceptar->setEnabled(false);
    cmdAceptar->setDefault(true);

    // This order holds when the declaration's data is shown. With the declarant list,
    // CargarControl lays a new chain that takes the list in after the two option buttons.
    QWidget* orden[] = {optIndividual, optColectiva, chkImprimir, chkGrabar, chkEtiquetas, chkBorrador,
                        chkInteresado, chkAdministracion, txtFechaPresentacion, cmdOpcImp, cmdAceptar, cmdCancelar};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    using General::Conectar;
    Conectar(optIndividual, &QRadioButton::clicked, this, QStringLiteral("optIndividual_Click"), [this] { optIndividual_Click(); });
    Conectar(optColectiva, &QRadioButton::clicked, this, QStringLiteral("optColectiva_Click"), [this] { optColectiva_Click(); });
    // A box ticked or unticked by the selection control counts as a click.
    Conectar(chkImprimir, &QCheckBox::toggled, this, QStringLiteral("chkImprimir_Click"), [this] { PresentarBotones(); });
    // clicked comes only from the user, toggled from any change. The file question hangs on
    // clicked, so unticking the box from code never opens it, while the buttons still follow
    // through toggled.
    Conectar(chkGrabar, &QCheckBox::clicked, this, QStringLiteral("chkGrabar_Click"), [this] { chkGrabar_Click(); });
    Conectar(chkGrabar, &QCheckBox::toggled, this, QStringLiteral("chkGrabar_Click"), [this] { PresentarBotones(); });
    // These four listen to clicked because PresentarBotones unticks them itself; with toggled it
    // would call itself again halfway through its loop.
    for (QCheckBox* c : {chkEtiquetas, chkBorrador, chkInteresado, chkAdministracion})
        Conectar(c, &QCheckBox::clicked, this, c->objectName() + QStringLiteral("_Click"), [this] { PresentarBotones(); });
    Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"), [this] { cmdAceptar_Click(); });
    Conectar(cmdOpcImp, &QPushButton::clicked, this, QStringLiteral("cmdOpcImp_Click"), [this] { cmdOpcImp_Click(); });
    Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"), [this] { CerrarPantalla(); });

    // The order matters: the controls and their connections must exist first, and AplicarEstilo
    // comes last so that it also meets the declarant list added by CargarControl.
    InicializarPantalla();
    CargarControl();
    AnadirCaptions();
    General::AplicarEstilo(this);
    cSelFichero::instancia().RutaPorDefecto = ReglasImprimirGrabar::RutaPorDefecto(cImprGrabar::instancia().Ejercicio);
}

// Closing goes through deleteLater, so this runs after CerrarPantalla has returned and the run's
// year and currency are still there while it works.
frmImprimirGrabar_347::~frmImprimirGrabar_347()
{
    cImprGrabar::instancia().InicializarDatos();
}

// Sets the run to an individual one. setChecked does not emit clicked, so optIndividual_Click does
// not run here and UnDte and IndCol have to be written directly, in step with the option button.
void frmImprimirGrabar_347::InicializarPantalla()
{
    auto& run = cImprGrabar::instancia();
    run.TipoEnvio = 0;
    run.UnDte = true;
    run.IndCol = 0;
    optIndividual->setChecked(true);
    auto& presentador = cPresentador::instancia();
    // The presenter must be loaded before CODPRES is read. With a CODPRES of 0 the collective
    // option stays disabled, and the run can only be individual.
    presentador.CargarPresentador();
    optColectiva->setEnabled(presentador.CODPRES != 0);
    // Only the code E takes image 6; any other currency, an empty one included, takes image 7.
    imgDeclaracion->setPixmap(ui::smallImages().image(run.Moneda == QLatin1String("E") ? 6 : 7));
    MascaraFecha = ReglasImprimirGrabar::MascaraIdioma();
}

// Fills one of two layouts. When ProcImprimir is 1 it copies the open declaration into the
// read-only boxes and returns before a list is made, so ctrdatos stays unset; that is why the
// other methods test it before use.
void frmImprimirGrabar_347::CargarControl()
{
    auto& run = cImprGrabar::instancia();
    if (run.ProcImprimir == 1) {
        fraDeclarante->show();
        const auto& l = cListaDeclaraciones::instancia();
        txtEjercicio->setText(QString::number(run.Ejercicio));
        txtMoneda->setText(General::ObtenerDesMoneda(run.Moneda));
        txtArrendamientos->setText(QString::number(l.NoArrendamientos));
        txtDeclarados->setText(QString::number(l.NoDeclarados));
        txtNifDeclarante->setText(cDeclarante::instancia().NIF);
        txtNombreDeclarante->setText(cDeclarante::instancia().nombre);
        for (QLineEdit* t : fraDeclarante->findChildren<QLineEdit*>())
            if (ui::tag(t).toUpper() == QLatin1String("CABECERA"))
                t->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        return;
    }
    fraDeclarante->hide();
    ctrdatos = ctrListaDecl_347::Anadir(this);
    // Printing and recording are offered only while a declarant is chosen.
    General::Conectar(ctrdatos.data(), &ctrListaDecl_347::EleccionCambiada, this,
                      QStringLiteral("ctrdatos_EleccionCambiada"), [this](int elegidos, bool) {
                          // Runs on each change of the selection. With none chosen both boxes are
                          // disabled and unticked, and unticking fires toggled, which brings
                          // PresentarBotones up to date.
                          const bool alguno = elegidos > 0;
                          for (QCheckBox* c : {chkImprimir, chkGrabar}) {
                              c->setEnabled(alguno);
                              if (!alguno)
                                  c->setChecked(false);
                          }
                          // Needed on its own because a box that was already unticked emits
                          // nothing, so PresentarBotones might not have run.
                          if (!alguno)
                              cmdAceptar->setEnabled(false);
                      });
    // The list takes the place of the hidden frame but starts higher: 1700 less 450 is 1250 twips,
    // just under the option strip, which ends at 650 plus 500, or 1150.
    ctrdatos->move(shpMarco1_TipoPre->x() + ui::twipsToPixels(50), fraDeclarante->y() - ui::twipsToPixels(450));
    ctrdatos->show();
    ctrdatos->blnSoloEuros = false;
    // Called after the connection above, so a selection announced while the list is being filled
    // is not missed.
    ctrdatos->Inicializar();
    // One chain through the screen and the control, in reading order.
    General::EncadenarTab({optIndividual, optColectiva, ctrdatos, chkImprimir, chkGrabar, chkEtiquetas, chkBorrador,
                           chkInteresado, chkAdministracion, txtFechaPresentacion, cmdOpcImp, cmdAceptar,
                           cmdCancelar});
}

// Must run after CargarControl has nothing more to add to the captions' controls; the texts are
// read once, so a later change of OffsetIdioma does not reach an open screen.
void frmImprimirGrabar_347::AnadirCaptions()
{
    setWindowTitle(texto(191));
    lblTitGrabImpr->setText(texto(192));
    lblTipoPre->setText(texto(278));
    optIndividual->setText(texto(210));
    optColectiva->setText(texto(115));
    lblOpciones->setText(texto(249));
    chkImprimir->setText(texto(209));
    chkGrabar->setText(texto(190));
    lblOpcionesImp->setText(texto(247));
    chkEtiquetas->setText(texto(244));
    chkBorrador->setText(texto(243));
    chkInteresado->setText(texto(245));
    chkAdministracion->setText(texto(246));
    labelFechaPresentacion->setText(texto(185));
    lblFecha->setText(texto(408));
    cmdOpcImp->setText(texto(248));
    cmdAceptar->setText(texto(105));
    cmdCancelar->setText(texto(111));
    lblTitDeclarante->setText(texto(122));
    lblNifDeclarante->setText(texto(225));
    lblNombreDeclarante->setText(texto(235));
    lblDatosDeclaracion->setText(texto(121));
    lblEjercicio->setText(texto(139));
    lblMoneda->setText(texto(223));
    lblDeclarados->setText(texto(229));
    lblArrendamiento->setText(texto(227));
    // The frame has no title and the logo and currency image are pictures, so assistive tools get
    // their names from here.
    fraDeclarante->setAccessibleName(texto(122));
    Logo->setAccessibleName(texto(192));
    imgDeclaracion->setAccessibleName(General::ObtenerDesMoneda(cImprGrabar::instancia().Moneda));
}

// A window receives a show event each time it is shown again, for instance after being hidden.
// m_activada limits the first-time work to the first one, so a reopened window keeps its ticks and
// its focus.
void frmImprimirGrabar_347::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activada)
        return;
    m_activada = true;
    General::Protegido(objectName(), QStringLiteral("Form_Activate"), [this] {
        // Only a screen opened with the list disables the menus. CerrarPantalla enables them again
        // under the matching condition, so the two tests must change together.
        if (cImprGrabar::instancia().ProcImprimir == 0)
            General::DeshabilitarMenus();
        PresentarBotones();
        // The keyboard starts where the choice starts.
        if (ctrdatos)
            ctrdatos->lsvOrg->setFocus();
        else
            chkImprimir->setFocus();
    });
}

// Brings the enabled state of the screen into line with the ticked boxes, and may be called at any
// time and repeatedly. It works downwards: print and record first, then the four outputs, then the
// accept button, the printer options and the date.
void frmImprimirGrabar_347::PresentarBotones()
{
    // With a declaration at hand there is always something to print, so both boxes are open. With
    // the list, their state belongs to the selection handler and is left alone here.
    if (cImprGrabar::instancia().ProcImprimir == 1) {
        chkImprimir->setEnabled(true);
        chkGrabar->setEnabled(true);
    }
    QCheckBox* opciones[] = {chkEtiquetas, chkBorrador, chkInteresado, chkAdministracion};
    for (QCheckBox* c : opciones) {
        // Outputs mean nothing without printing, so they are cleared as well as disabled.
        // Otherwise a hidden leftover tick would count in the tests below.
        if (!chkImprimir->isChecked())
            c->setChecked(false);
        c->setEnabled(chkImprimir->isChecked());
    }
    const bool algunaOpcion = chkEtiquetas->isChecked() || chkBorrador->isChecked() || chkInteresado->isChecked()
                              || chkAdministracion->isChecked();
    // Print alone is not enough: print with no output ticked leaves the button disabled, print
    // plus labels enables it, and record enables it by itself.
    cmdAceptar->setEnabled((chkImprimir->isChecked() && algunaOpcion) || chkGrabar->isChecked());
    if (chkEtiquetas->isChecked())
        cmdOpcImp->setEnabled(true);
    // The draft and the two copies use the presentation date; labels do not. Ticking only labels
    // therefore enables the printer options but leaves the date disabled and showing the empty
    // mask.
    if (chkBorrador->isChecked() || chkInteresado->isChecked() || chkAdministracion->isChecked()) {
        cmdOpcImp->setEnabled(true);
        txtFechaPresentacion->setEnabled(true);
        labelFechaPresentacion->setEnabled(true);
        txtFechaPresentacion->setText(ReglasImprimirGrabar::FechaHoy());
    } else {
        MascaraFecha = ReglasImprimirGrabar::MascaraIdioma();
        if (!chkEtiquetas->isChecked())
            cmdOpcImp->setEnabled(false);
        txtFechaPresentacion->setText(MascaraFecha);
        txtFechaPresentacion->setEnabled(false);
        labelFechaPresentacion->setEnabled(false);
    }
}

// UnDte and IndCol always move together: individual is true and 0, collective is false and 1. The
// list is then told to redo its buttons, since what may be selected depends on them.
void frmImprimirGrabar_347::optIndividual_Click()
{
    auto& run = cImprGrabar::instancia();
    run.UnDte = optIndividual->isChecked();
    run.IndCol = optIndividual->isChecked() ? 0 : 1;
    if (ctrdatos)
        ctrdatos->PresentarBotonesListas();
}

void frmImprimirGrabar_347::optColectiva_Click()
{
    auto& run = cImprGrabar::instancia();
    run.UnDte = false;
    run.IndCol = 1;
    if (run.ProcImprimir == 0 && ctrdatos)
        ctrdatos->PresentarBotonesListas();
}

// Ticking record asks for the file at once. The result is read straight after the call, so this
// relies on the file screen having finished by the time MostrarPantalla returns.
void frmImprimirGrabar_347::chkGrabar_Click()
{
    if (chkGrabar->isChecked()) {
        // A recording goes only to a path the user accepts now.
        auto& fichero = cSelFichero::instancia();
        // Path and cancel mark are cleared first so that an answer from an earlier visit cannot
        // pass for a new one.
        fichero.RutaFichero.clear();
        fichero.cancelar = false;
        const bool mostrado = General::MostrarPantalla(NombrePantalla::frmSelFichero_347);
        // A screen that did not open, a cancelled one and a blank path all end the same way: the
        // box is unticked and nothing will be recorded.
        if (!mostrado || fichero.cancelar || fichero.RutaFichero.trimmed().isEmpty())
            chkGrabar->setChecked(false);
    }
    PresentarBotones();
}

// Checks what the run needs before starting it: a valid presenter for a collective run, then at
// least one declarant when they come from the list. From the declarations screen the buffer is
// left as it was.
void frmImprimirGrabar_347::cmdAceptar_Click()
{
    auto& run = cImprGrabar::instancia();
    if (run.IndCol == 1 && !cPresentador::instancia().ValidarPresentador())
        return;
    if (run.ProcImprimir == 0 && ctrdatos) {
        run.vBufferDeclarantes = ctrdatos->CargarDtes();
        // isArray has to be tested first, because lbound and at need a list. A list whose first
        // element is empty also counts as no declarant chosen.
        if (!run.vBufferDeclarantes.isArray() || run.vBufferDeclarantes.at(run.vBufferDeclarantes.lbound()).isEmpty()) {
            General::MostrarMensaje(texto(566), texto(191), true);
            return;
        }
    }
    EjecutarOperaciones();
}

void frmImprimirGrabar_347::cmdOpcImp_Click()
{
    bool elegida = false;
    {
        // The inner block ends the busy cursor before cmdAceptar_Click, which may show messages
        // and sets its own cursor for the run.
        const ui::BusyCursor ocupado;
        elegida = ImprimirGeneral::ElegirImpresora(
            this, QStringLiteral("347_Impresion_%1.pdf").arg(cImprGrabar::instancia().Ejercicio));
    }
    // Choosing a printer starts the run straight away, with the same checks as the accept button;
    // giving up the choice leaves everything as it was.
    if (elegida)
        cmdAceptar_Click();
}

// Returns true when the date is refused, after showing why, and false when the run may go on.
// Callers must stop on true.
bool frmImprimirGrabar_347::ValidarFechaPresentacion()
{
    const auto rechazo =
        ReglasImprimirGrabar::ValidarFechaPresentacion(txtFechaPresentacion->text(), txtFechaPresentacion->isEnabled());
    if (!rechazo)
        return false;
    General::ExclamacionSistema(this, rechazo->titulo, rechazo->mensaje);
    return true;
}

// Works out the length of the bar and shows it. Draft, one copy and recording make 3 steps, so 20
// records give 60; when called again after a failed print only recording counts, which gives 20.
void frmImprimirGrabar_347::InicializarBarraDeProgreso(bool blnErrorImpresion)
{
    auto& run = cImprGrabar::instancia();
    const int pasos = ReglasImprimirGrabar::PasosPorDeclarado(chkImprimir->isChecked(), chkBorrador->isChecked(),
                                                              chkInteresado->isChecked(), chkAdministracion->isChecked(),
                                                              chkGrabar->isChecked(), blnErrorImpresion);
    // Must come before the product below, which reads NoTotalDeclarados.
    run.TotalDeclarados();
    // An overflow is thrown from here, before the main window is disabled and the bar shown.
    TotalProgreso = ReglasImprimirGrabar::TotalProgreso(pasos, run.NoTotalDeclarados);
    PasoProgreso = 0;
    auto* barra = frmBarraDeProgreso_347::instancia();
    // The bar is a window of its own, so its place is turned into screen coordinates: centred on
    // the width of the option strip and level with the printing options.
    const QPoint sitio = mapToGlobal(QPoint((shpMarco1_TipoPre->width() - barra->width()) / 2, shpOpcionesImp->y()));
    barra->move(sitio);
    habilitarPrincipal(false);
    barra->show();
    barra->repaint();
}

// Sends all the ticked outputs through one print job, in the fixed order of the table. Impreso
// tells ImprimirDeclaraciones which one is wanted, so it must be set before each call.
void frmImprimirGrabar_347::ImprimirSeleccion()
{
    auto& run = cImprGrabar::instancia();
    ImprimirGeneral::TrabajoImpresion trabajo(QStringLiteral("347_Impresion_%1.pdf").arg(run.Ejercicio));
    const std::pair<QCheckBox*, int> salidas[] = {{chkEtiquetas, 0}, {chkBorrador, 1}, {chkInteresado, 2}, {chkAdministracion, 3}};
    for (const auto& [casilla, impreso] : salidas) {
        if (!casilla->isChecked())
            continue;
        run.Impreso = impreso;
        Imprimir::ImprimirDeclaraciones();
    }
    trabajo.Terminar();
    // When a recording follows, the bar stays open for it to continue; otherwise the steps are
    // taken to the end and the bar is closed here.
    if (!chkGrabar->isChecked()) {
        PasoProgreso = TotalProgreso;
        cerrarBarra();
    }
}

void frmImprimirGrabar_347::Grabar()
{
    cImprGrabar::instancia().GrabarDeclaraciones();
}

// Enables the main window before the message so that it is not left blocked behind it. A caller
// that goes on working must disable it again.
void frmImprimirGrabar_347::informarFallo(const QString& descripcion, bool grabando)
{
    habilitarPrincipal(true);
    // A recording's failure says itself what could not be written and why.
    if (grabando)
        General::MostrarMensaje(descripcion, texto(429), true);
    else
        General::MostrarMensaje(Idioma::Frases(texto(269), descripcion), texto(173), true);
}

// Runs the whole operation: date check, progress bar, printing, then recording. A failure while
// printing does not give up the recording, but one while preparing or recording ends the work.
// Except for a refused date, all paths meet at the cleanup at the end.
void frmImprimirGrabar_347::EjecutarOperaciones()
{
    const AvisoPdf aviso;
    ui::BusyCursor ocupado;
    // Checked before the bar appears and the main window is disabled, so this early return has
    // only the cursor to restore.
    if (ValidarFechaPresentacion()) {
        ocupado.release();
        txtFechaPresentacion->setFocus();
        return;
    }
    // The step under way, for a failure to tell which it was.
    enum class Paso { Preparando, Imprimiendo, Grabando } paso = Paso::Preparando;
    try {
        TituloBarra(QString());
        InicializarBarraDeProgreso(false);
        // Stored before printing starts, so that the outputs find it in the run object.
        cImprGrabar::instancia().FechaPresentacion = txtFechaPresentacion->text();
        if (chkImprimir->isChecked()) {
            paso = Paso::Imprimiendo;
            TituloBarra(Imprimiendo);
            ImprimirSeleccion();
        }
        if (chkGrabar->isChecked()) {
            paso = Paso::Grabando;
            TituloBarra(Grabando);
            Grabar();
        }
    } catch (const std::exception& e) {
        // Automation errors carry their own description; for other exceptions the text of what()
        // is read as UTF-8.
        const auto* error = dynamic_cast<const automation::Error*>(&e);
        const bool imprimiendo = paso == Paso::Imprimiendo;
        informarFallo(error ? error->description() : QString::fromUtf8(e.what()), paso == Paso::Grabando);
        cerrarBarra();
        // Recording gets its turn after a failed print. The bar is set up afresh with recording
        // steps only, which also disables the main window that informarFallo had enabled.
        if (imprimiendo && chkGrabar->isChecked()) {
            try {
                InicializarBarraDeProgreso(true);
                TituloBarra(Grabando);
                Grabar();
            } catch (const std::exception& e2) {
                const auto* error2 = dynamic_cast<const automation::Error*>(&e2);
                informarFallo(error2 ? error2->description() : QString::fromUtf8(e2.what()), true);
            }
        }
    }
    // Reached after success and after reported failures alike, so the bar, cursor and main window
    // are restored here even if some of it was already done.
    cerrarBarra();
    ocupado.release();
    habilitarPrincipal(true);
    aviso.Ofrecer(415, 191, [this] { cmdAceptar->setFocus(); });
}

// The origin is read first and decides both ends of the method: menus and main window come back
// for a screen opened from the menu, and the declarations screen is reopened for one started
// there.
void frmImprimirGrabar_347::CerrarPantalla()
{
    const bool desdeDeclaraciones = cImprGrabar::instancia().ProcImprimir == 1;
    if (!desdeDeclaraciones) {
        MenusPorEstado::HabilitarMenu();
        if (QWidget* principal = General::Principal())
            principal->show();
    }
    // Inside the main area the form sits in a subwindow, which owns it. Removing the subwindow
    // takes the form along, while removing the form alone would leave an empty frame. Hiding comes
    // first because deleteLater acts only later.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
    if (desdeDeclaraciones)
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
}

namespace impresion {

// Each call makes a new form whose constructor reads the run object, so ProcImprimir has to be set
// beforehand. The form is deleted by its own CerrarPantalla.
void MostrarImprimirGrabar()
{
    General::MostrarEnArea(new frmImprimirGrabar_347);
}

} // namespace impresion

} // namespace ulmora
