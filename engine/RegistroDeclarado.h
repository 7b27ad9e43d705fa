#pragma once

#include "engine/ValoresRegistro.h"

namespace tesmarn {

// The declared-party record (kind 2) from the run's year, the party
// (DatosDeclarado, load form), the declarant (DatosDeclarante: slots 1 and 10)
// and the run's currency. Before 2008 the key is written in the old key set
// and the country as its numeric code; from 2011 (one layout for 2011 to 2013
// and from 2014) the currency is not used.
QString ExportarReg2_2007(qint32 ejercicio, Ranuras declarado, Ranuras declarante, const QString& moneda);
QString ExportarReg2_2008(qint32 ejercicio, Ranuras declarado, Ranuras declarante, const QString& moneda);
QString ExportarReg2_2014(qint32 ejercicio, Ranuras declarado, Ranuras declarante, const QString& moneda);

} // namespace tesmarn
