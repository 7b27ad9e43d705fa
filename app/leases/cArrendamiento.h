#pragma once

#include "platform/automation/Variant.h"

#include <cstdint>

namespace ulmora {

// The lease of business premises being shown or edited on the lease screen.
class cArrendamiento
{
public:
    static cArrendamiento& instancia();

    std::int32_t coddeclar = 0; // the declaration whose leases are worked on
    bool Modificado = false;

    // All columns of all leases of a declaration, or Null.
    void ObtenerTodosLosArr(std::int32_t lngDeclaracion);
    automation::Variant BufferTodosLosArr;

    // In mode 5 (new lease) clears every field but coddeclar.
    void InicializarArrendamiento();

private:
    cArrendamiento() = default;
};

} // namespace ulmora
