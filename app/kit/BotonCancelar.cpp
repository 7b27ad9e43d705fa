#include "kit/BotonCancelar.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace ulmora::General {

namespace {

constexpr const char* propiedadCancelar = "BotonCancelar";

bool Pulsable(const QAbstractButton* boton)
{
    return boton && boton->isVisibleTo(boton->window()) && boton->isEnabled();
}

} // namespace

void RegistrarBotonCancelar(QWidget* pantalla, std::initializer_list<QAbstractButton*> botones)
{
    QVariantList lista;
    for (QAbstractButton* boton : botones)
        lista.append(QVariant::fromValue(static_cast<QObject*>(boton)));
    pantalla->setProperty(propiedadCancelar, lista);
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

} // namespace ulmora::General
