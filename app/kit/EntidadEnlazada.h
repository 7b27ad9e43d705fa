#pragma once

#include "platform/automation/Variant.h"

#include <QString>

namespace ulmora {

// A shared record object that the field binding writes: the presenter,
// declarant, declaration, declared-party and lease objects implement it and
// register themselves (General::EnlazarEntidad) under their entity code.
class EntidadEnlazada
{
public:
    virtual ~EntidadEnlazada() = default;

    // The stored value of a property named as the binding tables name it.
    virtual automation::Variant Valor(const QString& propiedad) const = 0;
    virtual void Asignar(const QString& propiedad, const automation::Variant& valor) = 0;
    // Sets the object's `Modificado` to True.
    virtual void MarcarModificado() = 0;
};

} // namespace ulmora
