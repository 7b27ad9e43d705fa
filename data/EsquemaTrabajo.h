#pragma once

#include <QStringList>

namespace tesmarn {

// The columns of `tabla` that a working database must already hold for this
// release to use it: those no upgrade step adds, and those of every step
// whose marker column is there (a step with its marker never runs again).
// `columnas` are the table's column names; the answer names what is missing,
// empty for a table the working database does not know.
QStringList ColumnasQueFaltan(const QString& tabla, const QStringList& columnas);

} // namespace tesmarn
