#include "kit/TeclasPrograma.h"

#include "kit/BotonCancelar.h"
#include "kit/EntradaImporte.h"
#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/frmMsgBox_347.h"

#include "platform/ui/CajaNum.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace ulmora {

namespace {

bool EsImporte(const QObject* objeto)
{
    const auto* caja = qobject_cast<const CajaNum*>(objeto);
    return caja && caja->decimales() > 0 && !caja->isReadOnly() && caja->isEnabled();
}

// Why the box refuses its text; Ninguno when it holds an amount.
General::RechazoImporte RechazoDe(const CajaNum* caja)
{
    std::int64_t centesimas = 0;
    return General::LeerImporte(caja->text(), caja->signo(), &centesimas);
}

// Refused: the message says why, then the typed text stays, selected, with
// the focus in its box.
void DecirRechazo(CajaNum* caja, General::RechazoImporte rechazo)
{
    const QPointer<CajaNum> guardia(caja);
    QWidget* pantalla = General::PantallaDe(caja);
    const QString titulo =
        pantalla && !pantalla->windowTitle().isEmpty() ? pantalla->windowTitle() : Idioma::Texto(206);
    const QString nombre = caja->accessibleName().isEmpty() ? Idioma::Texto(206) : caja->accessibleName();
    General::MostrarMensaje(General::TextoRechazo(rechazo, nombre), titulo, true);
    if (guardia && guardia->isVisible()) {
        guardia->activateWindow();
        guardia->setFocus(Qt::OtherFocusReason);
        guardia->selectAll();
    }
}

// Said once the focus change under way has ended, unless a command said it
// first (ImporteRechazado).
constexpr const char* propiedadPendiente = "RechazoPendiente";

void RechazarImporte(CajaNum* caja, General::RechazoImporte rechazo)
{
    caja->setProperty(propiedadPendiente, true);
    QTimer::singleShot(0, caja, [caja = QPointer<CajaNum>(caja), rechazo] {
        if (!caja || !caja->property(propiedadPendiente).toBool())
            return;
        caja->setProperty(propiedadPendiente, QVariant());
        if (caja->isVisible())
            DecirRechazo(caja, rechazo);
    });
}

bool SaleConMotivo(Qt::FocusReason motivo)
{
    // Leaving for another window (a message, the list) or closing is no
    // entry of the user's in another box.
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
        || motivo == Qt::ShortcutFocusReason;
}

// Alt with a key no shortcut or letter took (those are handled before the
// key reaches the focus) types nothing: a box that takes text would insert
// the key's character. AltGr is no Alt here: X sends its characters without
// Alt or as a group switch, and Windows as Control and Alt.
bool AltSinOrden(const QWidget* control, const QKeyEvent* tecla)
{
    if ((tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier)
        return false;
    const QString texto = tecla->text();
    if (texto.isEmpty() || !texto.front().isPrint())
        return false;
    if (const auto* linea = qobject_cast<const QLineEdit*>(control))
        return !linea->isReadOnly();
    if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(control))
        return !numero->isReadOnly();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* area = qobject_cast<const QTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* lista = qobject_cast<const QComboBox*>(control))
        return lista->isEditable();
    return false;
}

} // namespace

void TeclasPrograma::Instalar()
{
    static QPointer<TeclasPrograma> instalado;
    if (instalado)
        return;
    instalado = new TeclasPrograma(qApp);
    qApp->installEventFilter(instalado);
}

bool TeclasPrograma::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* control = qobject_cast<QWidget*>(objeto);
        // Only the first receiver: the same key travels on to the parents.
        if (!control || control != QApplication::focusWidget() || QApplication::activePopupWidget())
            break;
        if (AltSinOrden(control, tecla))
            return true;
        const auto modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
        if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            auto* boton = qobject_cast<QAbstractButton*>(control);
            if ((qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control)) && boton->isEnabled()) {
                boton->click();
                return true;
            }
            break;
        }
        if (tecla->key() == Qt::Key_Escape) {
            if (QAbstractButton* boton = General::BotonCancelar(control)) {
                boton->click();
                return true;
            }
            break;
        }
        if ((tecla->modifiers() & Qt::KeypadModifier) && qobject_cast<CajaNum*>(control)
            && (tecla->key() == Qt::Key_Period || tecla->key() == Qt::Key_Comma)) {
            QKeyEvent coma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","),
                           tecla->isAutoRepeat());
            QApplication::sendEvent(control, &coma);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        if (!EsImporte(objeto))
            break;
        auto* caja = static_cast<CajaNum*>(objeto);
        // Cancelar or Cerrar throw the entry away: no need to mend it first.
        QWidget* nuevo = QApplication::focusWidget();
        if (!caja->isVisible() || (nuevo && nuevo == General::BotonCancelar(caja)))
            break;
        const auto rechazo = RechazoDe(caja);
        if (rechazo == General::RechazoImporte::Ninguno)
            break;
        if (SaleConMotivo(static_cast<QFocusEvent*>(evento)->reason()))
            RechazarImporte(caja, rechazo);
        // Neither the box nor its screen see it left, whatever the reason (a
        // message, another window, a command's own move): the box would read
        // "300.25" as 30025 and the screen would take that. "-5" where
        // amounts take no sign is refused alike. A command that goes on from
        // here (a save, a close) asks ImporteRechazado first.
        return true;
    }
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
        if (auto* barra = qobject_cast<QMenuBar*>(objeto))
            General::AjustarBarraMenus(barra);
        break;
    case QEvent::Hide:
        if (auto* boton = qobject_cast<QPushButton*>(objeto); boton && !boton->isWindow())
            General::PedirMnemonicos(General::PantallaDe(boton));
        break;
    case QEvent::Show: {
        auto* ventana = qobject_cast<QWidget*>(objeto);
        if (!ventana)
            break;
        if (auto* boton = qobject_cast<QPushButton*>(ventana); boton && !boton->isWindow()) {
            // Letters follow the buttons shown.
            General::PedirMnemonicos(General::PantallaDe(boton));
            break;
        }
        const bool esPantalla = (ventana->isWindow() && ventana->windowType() != Qt::Popup
                                 && ventana->windowType() != Qt::ToolTip)
            || qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
        if (esPantalla)
            // Once the screen has set its captions.
            General::PedirMnemonicos(ventana);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

namespace General {

bool ImporteRechazado(QWidget* pantalla)
{
    // The box being typed in first, then the others.
    QList<CajaNum*> cajas = pantalla->findChildren<CajaNum*>();
    if (auto* enCurso = qobject_cast<CajaNum*>(pantalla->focusWidget()))
        cajas.prepend(enCurso);
    for (CajaNum* caja : cajas) {
        if (!EsImporte(caja) || !caja->isVisible())
            continue;
        const auto rechazo = RechazoDe(caja);
        if (rechazo == RechazoImporte::Ninguno)
            continue;
        caja->setProperty(propiedadPendiente, QVariant());
        DecirRechazo(caja, rechazo);
        return true;
    }
    return false;
}

} // namespace General

} // namespace ulmora
