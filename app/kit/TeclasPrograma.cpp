#include "kit/TeclasPrograma.h"

#include "kit/EntradaImporte.h"
#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/frmMsgBox_347.h"

#include "platform/ui/CajaNum.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace ulmora {

namespace {

constexpr const char* propiedadCancelar = "BotonCancelar";

bool Pulsable(const QAbstractButton* boton)
{
    return boton && boton->isVisibleTo(boton->window()) && boton->isEnabled();
}

bool EsImporte(const QObject* objeto)
{
    const auto* caja = qobject_cast<const CajaNum*>(objeto);
    return caja && caja->decimales() > 0 && !caja->isReadOnly() && caja->isEnabled();
}

// Refused: the typed text stays, selected, with the focus in its box, and
// the message says why.
void RechazarImporte(CajaNum* caja, General::RechazoImporte rechazo)
{
    QTimer::singleShot(0, caja, [caja = QPointer<CajaNum>(caja), rechazo] {
        if (!caja || !caja->isVisible())
            return;
        QWidget* pantalla = General::PantallaDe(caja);
        const QString titulo =
            pantalla && !pantalla->windowTitle().isEmpty() ? pantalla->windowTitle() : Idioma::Texto(206);
        General::MostrarMensaje(General::TextoRechazo(rechazo), titulo, true);
        if (caja && caja->isVisible()) {
            caja->activateWindow();
            caja->setFocus(Qt::OtherFocusReason);
            caja->selectAll();
        }
    });
}

bool SaleConMotivo(Qt::FocusReason motivo)
{
    // Leaving for another window (a message, the list) or closing is no
    // entry of the user's in another box.
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
        || motivo == Qt::ShortcutFocusReason;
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
        std::int64_t centesimas = 0;
        const auto rechazo = General::LeerImporte(caja->text(), caja->signo(), &centesimas);
        if (rechazo == General::RechazoImporte::Ninguno)
            break;
        if (SaleConMotivo(static_cast<QFocusEvent*>(evento)->reason()))
            RechazarImporte(caja, rechazo);
        // Neither the box nor its screen see it left, whatever the reason (a
        // message, another window): the box would read "300.25" as 30025
        // and the screen would take that, or put the held amount back.
        // "-5" where amounts take no sign is refused alike.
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

void RegistrarBotonCancelar(QWidget* pantalla, std::initializer_list<QAbstractButton*> botones)
{
    QVariantList lista;
    for (QAbstractButton* boton : botones)
        lista.append(QVariant::fromValue(static_cast<QObject*>(boton)));
    pantalla->setProperty(propiedadCancelar, lista);
}

QWidget* PantallaDe(QWidget* control)
{
    QWidget* w = control;
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

QAbstractButton* BotonCancelar(QWidget* control)
{
    // The nearest registered screen first: a screen may sit inside another
    // widget of its window.
    for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant registrados = w->property(propiedadCancelar);
        if (!registrados.isValid())
            continue;
        for (const QVariant& registrado : registrados.toList()) {
            auto* boton = qobject_cast<QAbstractButton*>(registrado.value<QObject*>());
            if (Pulsable(boton))
                return boton;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace General

} // namespace ulmora
