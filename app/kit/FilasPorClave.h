#pragma once

#include "platform/automation/Variant.h"

#include <cstdint>

namespace ulmora {

// A list of records the library hands out: a result table indexed (column,
// row), rows 1 to N in ascending key, the key in column `columnaClave`, or
// Null when there is no record. A command that changed one record changes
// its row alone, however long the list.
namespace General {

// The row of the record `clave`; 0 for none.
int FilaDeClave(const automation::Variant& filas, int columnaClave, std::int32_t clave);
// The key of the last row, the newest record; 0 for none.
std::int32_t UltimaClave(const automation::Variant& filas, int columnaClave);
// The row of the record `clave` holds `valores` (from column 0; columns
// beyond them are left as they are): in place, or as a row put where its
// key falls. A Null list becomes a table of that one row, shaped as the
// library shapes it (an Empty row 0 and column after the last value).
void PonerFilaDeClave(automation::Variant& filas, int columnaClave, std::int32_t clave,
                      const automation::Arguments& valores);
// The row of the record `clave` goes; the list becomes Null with its last
// row, as the library answers for no record.
void QuitarFilaDeClave(automation::Variant& filas, int columnaClave, std::int32_t clave);

} // namespace General

} // namespace ulmora
