#pragma once

#include "engine/validators/ListaErroresImportacion.h"

#include <QString>

namespace tesmarn::Importacion {

// The whole-line checks run before a line is parsed.

// (47, the first character that is not allowed); nothing for a clean line.
ListaErroresImportacion ComprobarCaracteres(const QString& linea);
// (48, columns 5 to 8 + " - " + the year) when the line is not of that year.
ListaErroresImportacion ComprobarEjercicio(const QString& linea, const QString& ejercicio);

} // namespace tesmarn::Importacion
