/*
 * Two tests that take a raw line as a whole. Each builds its own fault list and returns it with at
 * most one entry. Neither calls the other or keeps state, so either can run first.
 */
#include "engine/validators/ComprobacionesLinea.h"

#include "data/CodigoError.h"
#include "engine/validators/TablaCaracteresValidos.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ComprobarCaracteres(const QString& linea)
{
    ListaErroresImportacion lista;
    for (int i = 0; i < linea.size(); ++i) {
        QChar c = linea[i];
        if (!EsCaracterValido(c)) {
            // A character outside the Basic Multilingual Plane is reported whole.
            QString valor(c);
            if (c.isHighSurrogate() && i + 1 < linea.size() && linea[i + 1].isLowSurrogate())
                valor += linea[i + 1];
            lista.Agregar(codigo::CaracteresErroneos, valor);
            break;
        }
    }
    return lista;
}

ListaErroresImportacion ComprobarEjercicio(const QString& linea, const QString& ejercicio)
{
    ListaErroresImportacion lista;
    // Positions count from 0, so (4, 4) is columns 5 to 8. A line that ends earlier gives a
    // shorter text, which is reported as a different year.
    const QString ejercicioLinea = linea.mid(4, 4);
    if (ejercicioLinea != ejercicio)
        lista.Agregar(codigo::EjercicioDistintoDeLaDeclaracion, ejercicioLinea + QStringLiteral(" - ") + ejercicio);
    return lista;
}

} // namespace tesmarn::Importacion
