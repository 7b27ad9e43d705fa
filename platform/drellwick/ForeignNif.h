#pragma once

#include <QString>

namespace drellwick {

// Checks a VAT number of an EU member state, chosen by its two-letter prefix
// `pais` (AT BE BG CY CZ DE DK EE EL ES FI FR HR HU IE IT LT LU LV MT NL PL
// PT RO SE SI SK; GR is taken as EL; GB and XI, Northern Ireland, by the
// United Kingdom's rules). Each country's published format is checked and,
// where it has one, its check digit. An unknown prefix gives false.
//
// Both texts are trimmed and upper-cased; the number may be given with or
// without the country prefix in front. No inner blanks, dots or hyphens.
bool validarForeignNif(const QString& cadena, const QString& pais);

} // namespace drellwick
