#pragma once

#include <QString>

// How the start-up chooses the interface language, and the texts of the
// language in force. The language itself is cGeneral.IDI.
namespace Idioma {

// The language at start: a marker file in the program folder chooses it
// once, otherwise the working database's setting (written back unchanged).
void LeerIdioma(const QString& carpetaPrograma);

// Screen text `id` in the language in force.
QString Texto(int id);

} // namespace Idioma
