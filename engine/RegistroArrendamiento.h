#pragma once

#include "engine/ValoresRegistro.h"

namespace tesmarn {

// The lease record (kind 3) from the run's year, the lease
// (DatosArrendamiento, load form), the declarant (DatosDeclarante: slots 1
// and 10) and the run's currency. From 2014 the amount has a sign column and
// the currency is not used.
QString ExportarReg3_2007(qint32 ejercicio, Ranuras arrendamiento, Ranuras declarante, const QString& moneda);
QString ExportarReg3_2008(qint32 ejercicio, Ranuras arrendamiento, Ranuras declarante, const QString& moneda);
QString ExportarReg3_2011(qint32 ejercicio, Ranuras arrendamiento, Ranuras declarante, const QString& moneda);
QString ExportarReg3_2014(qint32 ejercicio, Ranuras arrendamiento, Ranuras declarante, const QString& moneda);

} // namespace tesmarn
