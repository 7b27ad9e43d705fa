#include "kit/BotonCancelar.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace ulmora::General {

namespace {

constexpr const char* propiedadCancelar = "BotonCancelar";

// Guarded: a button deleted before its screen (a dialog's part rebuilt, a
// screen that registers again) reads as gone, never as a stale address.
using Registrados = QList<QPointer<QAbstractButton>>;

bool Pulsable(const QAbstractButton* boton)
{
    return boton && boton->isVisibleTo(boton->window()) && boton->isEnabled();
}

} // namespace

void RegistrarBotonCancelar(QWidget* pantalla, std::initializer_list<QAbstractButton*> botones)
{
    Registrados lista;
    for (QAbstractButton* boton : botones)
        lista.append(boton);
    pantalla->setProperty(propiedadCancelar, QVariant::fromValue(lista));
}

QAbstractButton* BotonCancelar(QWidget* control)
{
    // The nearest registered screen first: a screen may sit inside another
    // widget of its window.
    for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant registrados = w->property(propiedadCancelar);
        if (!registrados.isValid())
            continue;
        for (const QPointer<QAbstractButton>& boton : registrados.value<Registrados>()) {
            if (Pulsable(boton))
                return boton;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace ulmora::General
