/*
 * Works out dates, step counts and the default file name for the print and record screen without
 * touching a window. The date layouts follow OffsetIdioma, read on each call, where 0 is Spanish
 * and puts the day first.
 */
#include "printing/ReglasImprimirGrabar.h"

#include "data/Ejercicios.h"

#include "kit/GeneralFechas.h"
#include "kit/Globales.h"

#include "platform/automation/AutomationError.h"

#include <limits>

namespace ulmora::ReglasImprimirGrabar {

namespace {
bool castellano()
{
    return OffsetIdioma == 0;
}
} // namespace

QString MascaraIdioma()
{
    return castellano() ? QStringLiteral("__/__/____") : QStringLiteral("____/__/__");
}

QString FechaHoy(const QDate& hoy)
{
    return hoy.toString(castellano() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy/MM/dd"));
}

std::optional<Rechazo> ValidarFechaPresentacion(const QString& fecha, bool habilitada)
{
    const QString titulo = QStringLiteral("Error en la Introducción de Datos");
    if (!General::ValidarFecha(fecha, 0))
        return Rechazo{QStringLiteral("La Fecha de presentación introducida no es correcta"), titulo};
    // Dates compare as yyyymmdd numbers, so a first year of 2020 would give 20200101. A box out of
    // use skips this limit but not the check above.
    if (General::FechaANumero(fecha, 0) >= tesmarn::PrimerAnoPresentacion * 10000 + 101 || !habilitada)
        return std::nullopt;
    const QString primera = QStringLiteral("01/01/%1").arg(tesmarn::PrimerAnoPresentacion);
    return Rechazo{castellano() ? QStringLiteral("La Fecha de presentación no puede ser anterior al ") + primera
                                : QStringLiteral("Aurkezpen data ezin da ") + primera + QStringLiteral("\n baino lehenagokoa izan"),
                   titulo};
}

int PasosPorDeclarado(bool imprimir, bool borrador, bool interesado, bool administracion, bool grabar, bool errorImpresion)
{
    int pasos = 0;
    // After a failed print only the recording counts: two copies plus recording make 3 steps, then
    // 1.
    if (!errorImpresion && imprimir)
        pasos += int(borrador) + int(interesado) + int(administracion);
    return pasos + int(grabar);
}

std::int32_t TotalProgreso(int pasos, std::int32_t registros)
{
    // Multiplied in 64 bits so that 4 steps by 600,000,000 records is caught instead of wrapping.
    const qint64 total = qint64(pasos) * registros;
    if (total > std::numeric_limits<std::int32_t>::max())
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    return std::int32_t(total);
}

QString RutaPorDefecto(std::int32_t ejercicio)
{
    // Two digits of the year are kept: 2009 gives 347_OP09.txt.
    return RutaTelematica + QStringLiteral("/347_OP") + QString::number(ejercicio).right(2) + QStringLiteral(".txt");
}

} // namespace ulmora::ReglasImprimirGrabar
