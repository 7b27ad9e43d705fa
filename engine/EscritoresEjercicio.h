#pragma once

#include "engine/RegistroDeclarante.h"

namespace tesmarn {

// Which record writer a year's submission file uses for each record kind.
// The export asks here, and so does anything that must write a record as the
// export would.
using EscritorPresentador = QString (*)(const automation::Variant& presentador, qint32 declarantes,
                                        qint32 declarados, qint32 ejercicio);
using EscritorDeclarante = QString (*)(Ranuras declarante, const GruposClave& totales, const QString& moneda,
                                       qint32 ejercicio);
using EscritorDetalle = QString (*)(qint32 ejercicio, Ranuras fila, Ranuras declarante, const QString& moneda);

EscritorPresentador EscritorReg0(qint32 ejercicio);
EscritorDeclarante EscritorReg1(qint32 ejercicio);
// Declared parties (kind 2) and leases (kind 3).
EscritorDetalle EscritorReg2(qint32 ejercicio);
EscritorDetalle EscritorReg3(qint32 ejercicio);

} // namespace tesmarn
