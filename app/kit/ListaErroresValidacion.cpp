/*
 * Turns a two-dimensional fault array into numbered, wrapped text lines. Entries are first
 * gathered with their messages, then sorted by group, and only then numbered, so the numbers
 * follow display order. Anything but a two-dimensional array gives an empty list.
 */
#include "kit/ListaErroresValidacion.h"

#include "kit/CodigoError.h"

#include "platform/text/BasicStrings.h"

#include <algorithm>
#include <vector>

namespace ulmora {

namespace {

struct Falta
{
    int grupo;
    QString mensaje;
};

// Breaks at the first blank from each limit on: with blanks at 53 and 104, the lines hold
// characters 1 to 52, 53 to 103, and 104 onwards. The later lines keep their leading blank, which
// sets them in under the number.
void anadirMensaje(QStringList& lineas, int numero, const QString& mensaje)
{
    const QString prefijo = QString::number(numero) + QStringLiteral("- ");
    const int p50 = text::InStr(mensaje, QStringLiteral(" "), 50);
    if (p50 == 0) {
        lineas.append(prefijo + mensaje);
        return;
    }
    const int p100 = text::InStr(mensaje, QStringLiteral(" "), 100);
    lineas.append(prefijo + text::Trim(text::Left(mensaje, p50)));
    if (p100 == 0) {
        lineas.append(text::Mid(mensaje, p50));
        return;
    }
    lineas.append(text::Mid(mensaje, p50, p100 - p50));
    lineas.append(text::Mid(mensaje, p100));
}

} // namespace

QStringList LineasListaErrores(const automation::Variant& errores)
{
    QStringList lineas;
    if (!errores.isArray() || errores.dimensions() != 2)
        return lineas;
    std::vector<Falta> faltas;
    for (int i = errores.lbound(2); i <= errores.ubound(2); ++i) {
        const auto& grupo = errores.at(ColGrupoFalta, i);
        // Tested before the conversion below, so that an unused entry is not read as a group
        // number.
        if (grupo.isEmpty() || grupo.isNull())
            continue;
        faltas.push_back({grupo.toLong(), General::ObtenerMensajeError(errores.at(ColCodigoFalta, i).toInteger())});
    }
    // Stable: within a group the faults keep their order.
    std::stable_sort(faltas.begin(), faltas.end(), [](const Falta& a, const Falta& b) { return a.grupo < b.grupo; });
    int numero = 0;
    for (const auto& f : faltas) {
        // Skipped before the counter moves, so unlisted groups leave no gap in the numbering.
        if (f.grupo < 0)
            continue;
        anadirMensaje(lineas, ++numero, f.mensaje);
    }
    return lineas;
}

} // namespace ulmora
