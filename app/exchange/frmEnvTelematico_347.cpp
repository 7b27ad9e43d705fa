/*
 * Drives one submission from its screen. The choice between individual and collective goes at once
 * into the shared cImprGrabar, while the declarants and the path are handed over only on sending.
 * GrabarDeclaraciones then writes the file and TipoEnvio decides what follows: 2 goes on to the
 * web step, any other value closes this screen and opens frmImpContraste from the event loop. That
 * screen reads the same shared objects, so closing resets the run but keeps its Ejercicio.
 */
#include "exchange/frmEnvTelematico_347.h"

#include "data/Ejercicios.h"
#include "exchange/Ventanas.h"
#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpContraste.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/InformarError.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/VentanaPrincipal.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "state/EnvioWeb.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"

#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace ulmora {

frmEnvTelematico_347::frmEnvTelematico_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEnvTelematico_347"));
    lblTitDeclaraciones = new QLabel(this);
    lblTitDeclaraciones->setObjectName(QStringLiteral("lblTitDeclaraciones"));
    QFont grande = lblTitDeclaraciones->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitDeclaraciones->setFont(grande);
    shpTipoPre = new ui::Shape(this);
    shpTipoPre->setObjectName(QStringLiteral("shpTipoPre"));
    lblTipoPre = new QLabel(shpTipoPre);
    lblTipoPre->setObjectName(QStringLiteral("lblTipoPre"));
    optIndividual = new QRadioButton(shpTipoPre);
    optIndividual->setObjectName(QStringLiteral("optIndividual"));
    optColectiva = new QRadioButton(shpTipoPre);
    optColectiva->setObjectName(QStringLiteral("optColectiva"));
    optColectiva->setEnabled(false);
    auto* tipo = new QHBoxLayout(shpTipoPre);
    tipo->setContentsMargins(8, 4, 8, 4);
    tipo->addWidget(lblTipoPre);
    tipo->addSpacing(12);
    tipo->addWidget(optIndividual);
    tipo->addWidget(optColectiva);
    tipo->addStretch();
    cmdEnviar = new QPushButton(this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setEnabled(false);
    cmdEnviar->setDefault(true);
    cmdCerrar = new QPushButton(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    General::RegistrarBotonCancelar(this, cmdCerrar);
    shpMarco1_TipoPre = new ui::Shape(this);
    shpMarco1_TipoPre->setObjectName(QStringLiteral("shpMarco1_TipoPre"));

    // toggled comes from both buttons when the choice changes; only the one going on writes the
    // run, or the two handlers would undo each other.
    General::Conectar(optIndividual, &QRadioButton::toggled, this, QStringLiteral("optIndividual_Click"),
                      [this](bool marcado) {
                          if (marcado)
                              optIndividual_Click();
                      });
    General::Conectar(optColectiva, &QRadioButton::toggled, this, QStringLiteral("optColectiva_Click"),
                      [this](bool marcado) {
                          if (marcado)
                              optColectiva_Click();
                      });
    General::Conectar(cmdEnviar, &QPushButton::clicked, this, QStringLiteral("cmdEnviar_Click"),
                      [this] { cmdEnviar_Click(); });
    General::Conectar(cmdCerrar, &QPushButton::clicked, this, QStringLiteral("cmdCerrar_Click"),
                      [this] { cmdCerrar_Click(); });

    // The connections above must exist before CargarControles, which checks one of the buttons and
    // counts on its handler to set UnDte and IndCol. The frame's layout comes later because
    // ctrdatos and ctrSelFichero are created there.
    AnadirCaptions();
    General::DeshabilitarMenus();
    CargarControles();

    auto* marco = new QVBoxLayout(shpMarco1_TipoPre);
    marco->setContentsMargins(8, 6, 8, 6);
    marco->addWidget(ctrSelFichero);
    marco->addWidget(ctrdatos);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdEnviar);
    botones->addWidget(cmdCerrar);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addWidget(lblTitDeclaraciones);
    cuerpo->addWidget(shpTipoPre);
    cuerpo->addWidget(shpMarco1_TipoPre);
    cuerpo->addLayout(botones);
    // Added after the buttons, the two controls would come after them to Tab.
    General::EncadenarTab({optIndividual, optColectiva, ctrSelFichero, ctrdatos, cmdEnviar, cmdCerrar});
    General::AplicarEstilo(this);
}

void frmEnvTelematico_347::AnadirCaptions()
{
    cmdCerrar->setText(Idioma::Texto(112));
    cmdEnviar->setText(Idioma::Texto(170));
    const QString titulo = Idioma::Texto(cImprGrabar::instancia().TipoEnvio == 2 ? 280 : 281);
    lblTitDeclaraciones->setText(titulo);
    setWindowTitle(titulo);
    lblTipoPre->setText(Idioma::Texto(278));
    optColectiva->setText(Idioma::Texto(115));
    optIndividual->setText(Idioma::Texto(210));
}

void frmEnvTelematico_347::CargarControles()
{
    cImprGrabar& run = cImprGrabar::instancia();
    // Read before either button is checked, since checking runs a handler that writes IndCol.
    // optColectiva stays disabled unless the run arrives as collective.
    if (run.IndCol != 0) {
        optColectiva->setEnabled(true);
        optColectiva->setChecked(true);
    } else {
        optIndividual->setChecked(true);
    }
    // Until here ctrdatos is null, so the handler run by setChecked skips the list; the call to
    // PresentarBotonesListas at the end of this method makes up for it.
    ctrdatos = ctrListaDecl_347::Anadir(shpMarco1_TipoPre);
    // Connected ahead of Inicializar, so that a choice signalled while it runs already reaches
    // cmdEnviar.
    General::Conectar(ctrdatos, &ctrListaDecl_347::EleccionCambiada, this, QStringLiteral("ctrdatos_EleccionCambiada"),
                      [this](int elegidos, bool) { cmdEnviar->setEnabled(elegidos > 0); });
    ctrdatos->blnSoloEuros = true;
    ctrdatos->intEjerMin = tesmarn::PrimerEjercicioEnEuros;
    ctrdatos->Inicializar();
    // The control lays itself out by position: it keeps its own size, 150
    // twips narrower.
    ctrdatos->setFixedSize(ctrdatos->width() - ui::twipsToPixels(150), ctrdatos->height());
    // The last two digits of Ejercicio, padded: 2009 gives 9, then 09, and the name 347_OP09.txt.
    // Set before the file control is created, as that takes RutaPorDefecto at creation.
    cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_OP")
                                              + QString::number(run.Ejercicio % 100).rightJustified(2, QLatin1Char('0'))
                                              + QStringLiteral(".txt");
    ctrSelFichero = ctrSelFichero_347::Anadir(shpMarco1_TipoPre, ctrSelFichero_347::Uso::Escribir);
    ctrdatos->PresentarBotonesListas();
}

void frmEnvTelematico_347::optIndividual_Click()
{
    cImprGrabar::instancia().UnDte = true;
    cImprGrabar::instancia().IndCol = 0;
    if (ctrdatos)
        ctrdatos->PresentarBotonesListas();
}

void frmEnvTelematico_347::optColectiva_Click()
{
    cImprGrabar::instancia().UnDte = false;
    cImprGrabar::instancia().IndCol = 1;
    if (ctrdatos)
        ctrdatos->PresentarBotonesListas();
}

// Sets the progress counters and shows the bar before writing starts. The bar's top edge goes at
// half the frame's height: with the frame at y 80 and 300 high, at 230. A bar 400 wide and a frame
// 600 wide give x 100. repaint draws it at once, without waiting for the event loop.
void frmEnvTelematico_347::InicializarBarraDeProgreso()
{
    cImprGrabar& run = cImprGrabar::instancia();
    run.TotalDeclarados();
    TotalProgreso = run.NoTotalDeclarados;
    PasoProgreso = 0;
    auto* progreso = frmBarraDeProgreso_347::instancia();
    const QPoint lugar((shpMarco1_TipoPre->width() - progreso->width()) / 2,
                       shpMarco1_TipoPre->y() + shpMarco1_TipoPre->height() / 2);
    progreso->move(mapToGlobal(lugar));
    progreso->lblTitulo->setText(QStringLiteral("Generando el fichero para el env\u00EDo"));
    progreso->show();
    progreso->repaint();
}

void frmEnvTelematico_347::cmdEnviar_Click()
{
    cImprGrabar& run = cImprGrabar::instancia();
    run.vBufferDeclarantes = ctrdatos->CargarDtes();
    cSelFichero::instancia().RutaFichero = ctrSelFichero->RutaFichero();
    bool completo = false;
    {
        // The main window stays disabled only while the file is written.
        Intercambio::PrincipalDeshabilitado deshabilitado;
        m_enviando = true;
        // Clears m_enviando however the block is left, by an exception too; otherwise closeEvent
        // would refuse every later close. Declared after deshabilitado, it is destroyed before it.
        struct Fin
        {
            bool& b;
            ~Fin() { b = false; }
        } fin{m_enviando};
        InicializarBarraDeProgreso();
        completo = run.GrabarDeclaraciones();
    }
    // The screen stays open with its choices, so the user can change them and send again.
    if (!completo)
        return;
    if (run.TipoEnvio == 2) {
        General::EnviarDatosWeb(this);
        return;
    }
    // This screen closes first; the verification screen opens once it is gone.
    const std::int32_t primero =
        run.vBufferDeclarantes.isArray() ? std::int32_t(std::llround(run.vBufferDeclarantes.at(run.vBufferDeclarantes.lbound()).toDouble())) : 0;
    // primero is taken before this, because closeEvent calls InicializarDatos on the run that
    // holds the list. It is 0 when there is no array.
    close();
    // Captures the number and not this, since the screen may be gone when it runs. The declarant
    // is loaded before Mostrar because frmImpContraste reads its NIF and name while being built.
    QTimer::singleShot(0, [primero] {
        General::Protegido(QStringLiteral("frmEnvTelematico_347"), QStringLiteral("cmdEnviar_Click"), [primero] {
            cDeclarante::instancia().CargarDeclarante(primero);
            frmImpContraste::Mostrar(nullptr);
        });
        if (QWidget* p = General::Principal())
            p->setEnabled(true);
    });
}

void frmEnvTelematico_347::cmdCerrar_Click()
{
    close();
}

void frmEnvTelematico_347::closeEvent(QCloseEvent* e)
{
    // Refused while cmdEnviar_Click is writing, so that the run is not reset under it.
    if (m_enviando) {
        e->ignore();
        return;
    }
    cImprGrabar& run = cImprGrabar::instancia();
    // Kept across InicializarDatos: frmImpContraste, opened after this screen closes, shows
    // Ejercicio from the same object.
    const std::int32_t ejercicio = run.Ejercicio;
    run.InicializarDatos();
    run.Ejercicio = ejercicio;
    Intercambio::HabilitarMenus();
    QWidget::closeEvent(e);
}

} // namespace ulmora
