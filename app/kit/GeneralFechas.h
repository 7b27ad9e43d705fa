#pragma once

#include <QString>
#include <cstdint>

namespace ulmora {

// Dates typed and printed in the layout of the current language: "dd/mm/yyyy"
// in Spanish, "yyyy/mm/dd" in Basque (OffsetIdioma). A text equal to
// MascaraFecha is an empty date. None of them raises an error.
namespace General {

bool ValidarFecha(const QString& fecha, std::int16_t anioMinimo = 0);
// 0 for the empty mask, yyyymmdd for a valid date, -1 otherwise.
std::int32_t FechaANumero(const QString& fecha, std::int16_t anioMinimo = 0);
// `ordenDiaPrimero`: the number is written ddmmyyyy instead of yyyymmdd.
QString NumeroAFecha(std::int32_t numero, bool ordenDiaPrimero = false);
// The Basque ending that follows a day number in a written date.
QString SufijoDia(std::int16_t dia);

} // namespace General

} // namespace ulmora
