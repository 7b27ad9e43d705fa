#pragma once

#include "platform/automation/Variant.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace tesmarn {

// Shapes of the lists the library hands out.
enum FormaBuffer { FormaUnaFila = 0, FormaPrimeraColumna = 1, FormaTabla = 2 };

// Builds a list from an open recordset: Null when it has no row; otherwise
// one row (0 to C), the first column (0 to N-1), or the table (0 to C, 0 to N)
// with row 0 and column C left Empty. Every value passes through PonerComillas.
automation::Variant CargarBuffer(dao::Recordset& rs, int forma);
// The table shape of CargarBuffer, read from the query straight into the
// table: no recordset is built on the way, room is made for the rows at once,
// and a text equal to the one above it in its column is shared rather than
// decoded again. `contar` counts the rows with the same parameters (an index
// alone answers it); without it, a first pass over the query counts them.
automation::Variant CargarTabla(dao::Database& base, const QString& sql, const automation::Arguments& params,
                                const QString& contar = {});

// Every apostrophe becomes an acute accent: how names are stored.
QString QuitarComillas(const QString& text);
// Null gives ""; every acute accent becomes an apostrophe again.
QString PonerComillas(const automation::Variant& value);

} // namespace tesmarn
