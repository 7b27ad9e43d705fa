#pragma once

#include "platform/automation/Variant.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace ulmora {

class EntidadEnlazada;

// Field binding: the tagged boxes of an entry screen ("txt..." and "cn...")
// are copied into the shared record object of the screen's entity. The
// presenter, declarant and declaration are bound here; the declared-party and
// lease screens bind their boxes through their own binding tables
// (EnlacesDeclarado, EnlacesArrendamiento).
namespace General {

enum TipoEntidad : std::int32_t {
    EntidadPresentador = 0,
    EntidadDeclarante = 1,
    EntidadDeclaracion = 2,
};

// The shared object of an entity code; nullptr unregisters it. The objects
// are program-wide and outlive every screen, so only their pointer is kept.
void EnlazarEntidad(std::int32_t tipo, EntidadEnlazada* entidad);
EntidadEnlazada* EntidadDe(std::int32_t tipo);

void GuardarCamposFormulario(std::int32_t TipoEntidad, QWidget* formulario);
// Assigns one field (tag and value already in capitals); answers the field's
// previous value.
automation::Variant AsignarCampo(std::int32_t TipoEntidad, const QString& etiqueta, const QString& valor);
void MarcarModificado(const QString& nuevo, const automation::Variant& anterior, std::int32_t TipoEntidad);

} // namespace General

} // namespace ulmora
