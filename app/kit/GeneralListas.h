#pragma once

#include <QString>
#include <cstdint>

namespace ui {
class ListView;
}

namespace ulmora {

// Selection helpers of the list views, and the currency name.
namespace General {

void SeleccionarPrimero(ui::ListView* lista);
void SeleccionarUltimo(ui::ListView* lista);
// `indice` from 1; outside the list it raises "subscript out of range".
void SeleccionarElemento(ui::ListView* lista, std::int16_t indice);

// "Euros" (string 177, in the language in force) for the code "E" (any
// case), "Pesetas" for any other.
QString ObtenerDesMoneda(const QString& moneda);

} // namespace General

} // namespace ulmora
