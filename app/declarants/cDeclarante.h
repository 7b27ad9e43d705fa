#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>

namespace ulmora {

// The current declarant: the record the declarant screen edits and the
// declarant every other screen works for.
class cDeclarante
{
public:
    static cDeclarante& instancia();

    std::int32_t CODDEC = 0; // 0 = not stored yet
    QString NIF;
    QString nombre;
    QString Siglas; // street-type code
    QString Domicilio;
    std::int32_t Numero = 0;
    QString Letra;
    QString Escal;
    QString Piso;
    QString Mano;
    QString Provincia; // two-digit code
    std::int32_t CPost = 0;
    QString Municipio;
    std::int32_t Prefijo = 0;
    QString Telefono;
    QString NombrePd;
    std::int32_t PrefijoPd = 0;
    QString TelefonoPd;
    std::int32_t Modo = 0; // 1 = an existing declarant is loaded
    bool Modificado = false;

    // All stored declarants (key, NIF, name), ordered by NIF; Null when none.
    automation::Variant vBufferDeclarantes;
    void ObtenerDeclarantes();

    // Loads the declarant `lngCoddec` (or takes the given 18-slot record).
    void CargarDeclarante(std::int32_t lngCoddec, const automation::Variant& vDatos = automation::Variant());
    // Stores the declarant; answers its key.
    std::int32_t GuardarDeclarante();

private:
    cDeclarante() = default;
};

} // namespace ulmora
