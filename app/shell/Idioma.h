#pragma once

#include "platform/automation/Variant.h"

#include <QString>

// The interface language: "C" Spanish, "E" Basque, held for the whole program
// with its string offset (OffsetIdioma) and the operation-key descriptions
// cached in that language.
namespace Idioma {

// The offset of a language: 10000 exactly for "E", 0 for anything else.
std::int32_t OffsetDe(const QString& idi);

// The language in force.
const QString& IDI();

// Keeps the language, stores it in the working database and switches
// OffsetIdioma at once. Errors of the library reach the caller.
void AsignarIDI(const QString& idi);

// Stores the language in the settings row of the working database.
void ModificarIdioma(const QString& sIdioma);

// Caches the operation-key descriptions in the language in force.
void ObtenerDescripciones();
const automation::Variant& ClaveDesLista();

// The language at start: a marker file in the program folder chooses it
// once, otherwise the working database's setting (written back unchanged).
void LeerIdioma(const QString& carpetaPrograma);

// Screen text `id` in the language in force.
QString Texto(int id);

} // namespace Idioma
