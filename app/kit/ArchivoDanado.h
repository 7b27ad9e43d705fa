#pragma once

#include <QString>

namespace automation {
class Error;
}

namespace ulmora {

namespace General {

// A text in the language of the string offset `offset`: Spanish (0), Basque
// (10000), or both, Basque first, while no language is known (-1).
QString EnIdioma(const QString& castellano, const QString& euskera, int offset);

// What the start tells of a database file that SQLite cannot read whole
// (empty, another kind of file, a table missing, a page damaged): which file,
// and what to do: reinstall the program for its catalogue (`catalogo`), put
// a backup in its place for the working data.
QString TextoArchivoDanado(const QString& ruta, bool catalogo, int offset);

// The same, in the language in force, for an error of the database engine
// met while the program runs on a damaged page (of a large file, which the
// start only looked at for its tables): the working data or the catalogue,
// whichever is found damaged now. Empty when `e` is no error of a damaged
// file, or neither file is found damaged.
QString AvisoArchivoDanado(const automation::Error& e);

} // namespace General

} // namespace ulmora
