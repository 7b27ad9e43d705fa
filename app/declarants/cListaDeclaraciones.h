#pragma once

#include <QString>

#include <cstdint>

namespace ulmora {

// The current declarant's declarations and the one being worked on: the
// declared-party, lease and printing screens read its key, year and currency.
class cListaDeclaraciones
{
public:
    static cListaDeclaraciones& instancia();

    std::int32_t CodDecla = 0;   // key of the current declaration
    std::int32_t Ejercicio = 0;  // its year
    QString Moneda;              // its currency, "E" or "P", trimmed
    QString MonedaOrigen;        // currency of the declaration selected on the declarations screen
    std::int32_t NoDeclarados = 0;
    std::int32_t NoArrendamientos = 0;

private:
    cListaDeclaraciones() = default;
};

} // namespace ulmora
