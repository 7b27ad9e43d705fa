/*
 * Defines the program-wide values; the texts start empty, the numbers 0 and the flag false.
 */
#include "kit/Globales.h"

namespace ulmora {

QString RutaTelematica;
QString RutaTablas;
QString RutaMdbMod;
QString RutaMdbLec;

std::int32_t OffsetIdioma = 0;

QString MascaraFecha;

std::int16_t RespuestaMensaje = 0;
bool MostrarAviso = false;

std::int32_t TotalProgreso = 0;
std::int32_t PasoProgreso = 0;

} // namespace ulmora
