#pragma once

#include "platform/automation/Variant.h"

namespace ulmora {

// The declared party being shown or edited on the declared-party screen.
class cDeclarado
{
public:
    static cDeclarado& instancia();

    bool Modificado = false;

    // All declared parties of cListaDeclaraciones.CodDecla, as the store
    // returns them (28 text columns, codope first), or Null.
    void ObtenerDeclaradosOpe();
    automation::Variant BufferDeclaradosOpe;

    // Clears the party in the modes 4, 6 and 8 of cDeclaracion.ModoDeclaracion.
    void InicializarDeclarado();

private:
    cDeclarado() = default;
};

} // namespace ulmora
