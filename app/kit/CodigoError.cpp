/*
 * Turns an error code into its message: the code indexes a table of string ids, and that id plus
 * the language offset picks the text. The two year-range codes also get the accepted years
 * appended.
 */
#include "kit/CodigoError.h"

#include "data/CodigoError.h"
#include "data/Ejercicios.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

namespace ulmora {

namespace General {

namespace {

const QString rangoEjercicios =
    QString::number(tesmarn::PrimerEjercicio) + QStringLiteral(" - ") + QString::number(tesmarn::UltimoEjercicio);

} // namespace

int CadenaDeCodigoError(int codigo)
{
    return codigo >= 0 && codigo < int(tesmarn::codigo::kCadenaDeCodigo.size())
               ? tesmarn::codigo::kCadenaDeCodigo[std::size_t(codigo)]
               : 0;
}

QString ObtenerMensajeError(std::int16_t codigo)
{
    const int cadena = CadenaDeCodigoError(codigo);
    if (cadena == 0)
        return QString();
    // Id 0 means no message, so it is ruled out before the offset is added; afterwards it could
    // pass for a real id.
    const QString texto = TablaCadenas::instancia().texto(cadena + OffsetIdioma);
    if (codigo == tesmarn::codigo::EjercicioFueraDeRango)
        return texto + rangoEjercicios;
    if (codigo == tesmarn::codigo::EjercicioDelRegistroFueraDeRango)
        return texto + QStringLiteral("  ") + rangoEjercicios;
    return texto;
}

} // namespace General

} // namespace ulmora
