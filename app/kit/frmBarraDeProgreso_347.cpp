/*
 * Shows how far a long run has got and lets the user ask to stop it. Each step passes through
 * AvanzarProgreso, which adds to the shared PasoProgreso and calls ActivarProgreso on the single
 * window; that asks EstadoProgreso::Paso what to do and carries it out. Cancelar only sets
 * m_cancelar, which the next step reads. The counters are shared too, so the window serves one run
 * at a time.
 */
#include "kit/BotonCancelar.h"
#include "kit/frmBarraDeProgreso_347.h"

#include "kit/EstadoProgreso.h"
#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <cmath>
#include <limits>

namespace ulmora {

using ui::twipsToPixels;

frmBarraDeProgreso_347* frmBarraDeProgreso_347::instancia()
{
    // QPointer turns null if the window is destroyed, so the next call builds a new one instead of
    // returning a dangling pointer.
    static QPointer<frmBarraDeProgreso_347> unica;
    if (!unica)
        unica = new frmBarraDeProgreso_347;
    return unica;
}

frmBarraDeProgreso_347::frmBarraDeProgreso_347(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmBarraDeProgreso_347"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(twipsToPixels(5400), twipsToPixels(1500));
    setCursor(Qt::WaitCursor);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblTitulo->setGeometry(twipsToPixels(120), twipsToPixels(90), twipsToPixels(5160), twipsToPixels(300));

    bpgGeneral = new QProgressBar(this);
    bpgGeneral->setObjectName(QStringLiteral("bpgGeneral"));
    bpgGeneral->setMinimum(0);
    bpgGeneral->setValue(0);
    bpgGeneral->setGeometry(twipsToPixels(120), twipsToPixels(480), twipsToPixels(5160), twipsToPixels(330));

    cmdCancelar = new QPushButton(TablaCadenas::instancia().texto(111 + OffsetIdioma), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);
    cmdCancelar->setCursor(Qt::ArrowCursor);
    // The run's wait cursor covers every window; over Cancelar the windows'
    // own pointers show, this one's arrow among them.
    cmdCancelar->installEventFilter(this);
    cmdCancelar->setGeometry(twipsToPixels(1755), twipsToPixels(960), twipsToPixels(1890), twipsToPixels(375));
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_cancelar = true; });
    // Esc asks to cancel, as the button does; the run ends at its next step.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through click() keeps one path for both, and Esc does nothing while the button is
    // disabled.
    connect(esc, &QShortcut::activated, cmdCancelar, &QPushButton::click);

    General::AplicarEstilo(this);
}

bool frmBarraDeProgreso_347::ActivarProgreso()
{
    // The decision is taken before the messages are pumped: a click handled by the pump below
    // counts from the next call on.
    const auto e = EstadoProgreso::Paso(TotalProgreso, PasoProgreso, m_cancelar);
    // The maximum goes first, because QProgressBar ignores a value outside its range.
    if (e.fijarMaximo)
        bpgGeneral->setMaximum(TotalProgreso);
    if (e.respuesta) {
        cerrar();
        return true;
    }
    if (e.bombear)
        ui::pumpMessages();
    if (e.fijarValor)
        bpgGeneral->setValue(PasoProgreso);
    if (e.cerrar)
        cerrar();
    return false;
}

void frmBarraDeProgreso_347::cerrar()
{
    // The window is hidden, not destroyed, so the cancel request and the count must be cleared
    // here or the next run would inherit them. TotalProgreso stays as it was.
    m_cancelar = false;
    PasoProgreso = 0;
    bpgGeneral->setValue(0);
    hide();
}

bool frmBarraDeProgreso_347::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cmdCancelar) {
        if (evento->type() == QEvent::Enter && !m_sobreCancelar)
            m_sobreCancelar.emplace();
        else if (evento->type() == QEvent::Leave)
            m_sobreCancelar.reset();
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmBarraDeProgreso_347::hideEvent(QHideEvent* event)
{
    // Hiding the window under the pointer may bring no Leave event, and the arrow would then
    // outlive the window.
    m_sobreCancelar.reset();
    QWidget::hideEvent(event);
}

void frmBarraDeProgreso_347::closeEvent(QCloseEvent* event)
{
    cerrar();
    event->accept();
}

namespace General {

bool AvanzarProgreso(double pasos)
{
    // Rounds halves to even in the default mode: 2.5 adds 2 and 3.5 adds 4. The sum is made in
    // double so that it cannot wrap before the check.
    const double suma = double(PasoProgreso) + std::nearbyint(pasos);
    // Written as a negated <= so that NaN, which fails every comparison, raises Overflow too.
    if (!(std::abs(suma) <= double(std::numeric_limits<std::int32_t>::max())))
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    PasoProgreso = std::int32_t(suma);
    return frmBarraDeProgreso_347::instancia()->ActivarProgreso();
}

} // namespace General

} // namespace ulmora
