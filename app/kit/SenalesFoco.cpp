/*
 * Turns a control's focus events into signals through an event filter held in a child object,
 * which lives as long as the control.
 */
#include "kit/SenalesFoco.h"

#include <QEvent>
#include <QWidget>

namespace ulmora {

SenalesFoco* SenalesFoco::de(QWidget* control)
{
    // Direct children only: a container must not get the notifier of a control nested inside it.
    if (auto* existente = control->findChild<SenalesFoco*>(QString(), Qt::FindDirectChildrenOnly))
        return existente;
    return new SenalesFoco(control);
}

void SenalesFoco::Detener(QWidget* pantalla)
{
    // This search is recursive, unlike the one in `de`, so it reaches nested controls.
    for (SenalesFoco* senales : pantalla->findChildren<SenalesFoco*>())
        senales->blockSignals(true);
}

SenalesFoco::SenalesFoco(QWidget* control) : QObject(control)
{
    control->installEventFilter(this);
}

bool SenalesFoco::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == parent()) {
        if (evento->type() == QEvent::FocusIn)
            emit entrada();
        else if (evento->type() == QEvent::FocusOut)
            emit salida();
    }
    // The base filter lets the event through, so the control still handles its focus change.
    return QObject::eventFilter(objeto, evento);
}

} // namespace ulmora
