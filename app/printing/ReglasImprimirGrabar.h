#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace ulmora {

// The rules of the print and record screen that need no window.
namespace ReglasImprimirGrabar {

// The empty date mask and today's date in the layout of the language in force.
QString MascaraIdioma();
QString FechaHoy(const QDate& hoy = QDate::currentDate());

// Why a presentation date is refused (message and title), or nothing when it
// is accepted. `habilitada`: the date box is in use (a copy is printed).
struct Rechazo
{
    QString mensaje;
    QString titulo;
};
std::optional<Rechazo> ValidarFechaPresentacion(const QString& fecha, bool habilitada);

// Progress steps per declared party or lease: one per copy printed (the label
// counts none) and one for the recording.
int PasosPorDeclarado(bool imprimir, bool borrador, bool interesado, bool administracion, bool grabar, bool errorImpresion);
// Steps times records; a product past the 32-bit range is an overflow.
std::int32_t TotalProgreso(int pasos, std::int32_t registros);

// The default submission file of a year: <working folder>/347_OPyy.txt.
QString RutaPorDefecto(std::int32_t ejercicio);

} // namespace ReglasImprimirGrabar

} // namespace ulmora
