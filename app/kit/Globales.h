#pragma once

#include <QString>
#include <cstdint>

namespace ulmora {

// The shell's program-wide values. One program, one set: the start-up fills
// the paths and the language, the screens read them.

// Folder for exchanged files, without a trailing separator.
extern QString RutaTelematica;
// Folder of the two databases, ending in a separator.
extern QString RutaTablas;
// The working database (mdbmod of every library request).
extern QString RutaMdbMod;
// The catalogue database (mdblec of every library request).
extern QString RutaMdbLec;

// 0 for Spanish texts, 10000 for Basque: added to every string id.
extern std::int32_t OffsetIdioma;

// The empty date mask of the current language; empty until the print screen
// first sets it. A date text equal to it counts as an empty date.
extern QString MascaraFecha;

// Answer of the last message box: 1 Aceptar, 2 Cancelar, 0 before any answer.
extern std::int16_t RespuestaMensaje;
// While true the message box offers "do not show this warning again".
extern bool MostrarAviso;

// Steps of the current run and steps done. 32-bit: a long import counts
// more rows than a 16-bit counter holds.
extern std::int32_t TotalProgreso;
extern std::int32_t PasoProgreso;

} // namespace ulmora
