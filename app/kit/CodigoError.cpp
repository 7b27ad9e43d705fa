#include "kit/CodigoError.h"

#include "data/Ejercicios.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

namespace ulmora {

namespace General {

namespace {

constexpr int cadenas[71] = {
    158, 183, 125, 181, 142, 144, 145, 182, 286, 265, // 0-9
    150, 263, 266, 151, 285, 287, 262, 184, 267, 159, // 10-19
    141, 143, 162, 160, 164, 155, 146, 264, 140, 214, // 20-29
    284, 232, 226, 215, 211, 161, 152, 154, 217, 216, // 30-39
    273, 153, 259, 149, 150, 157, 233, 322, 354, 264, // 40-49
    355, 366, 367, 368, 369, 370, 371, 360, 372, 379, // 50-59
    381, 380, 382, 383, 384, 385, 386, 387, 388, 389, // 60-69
    400,                                              // 70
};

const QString rangoEjercicios =
    QString::number(tesmarn::PrimerEjercicio) + QStringLiteral(" - ") + QString::number(tesmarn::UltimoEjercicio);

} // namespace

int CadenaDeCodigoError(int codigo)
{
    return codigo >= 0 && codigo <= 70 ? cadenas[codigo] : 0;
}

QString ObtenerMensajeError(std::int16_t codigo)
{
    const int cadena = CadenaDeCodigoError(codigo);
    if (cadena == 0)
        return QString();
    const QString texto = TablaCadenas::instancia().texto(cadena + OffsetIdioma);
    if (codigo == 10)
        return texto + rangoEjercicios;
    if (codigo == 44)
        return texto + QStringLiteral("  ") + rangoEjercicios;
    return texto;
}

} // namespace General

} // namespace ulmora
