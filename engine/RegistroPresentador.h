#pragma once

#include "platform/automation/Variant.h"

namespace tesmarn {

// The presenter record (kind 0) from the presenter prepared for the file
// (DatosDeclarante with slot 10 the province's two digits and slot 11 the
// postal code's last three), the number of declarants and of declared-party
// and lease records of the run, and the year written in the record.
QString ExportarReg0_2007(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio);
QString ExportarReg0_2011(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio);
QString ExportarReg0_2014(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio);

} // namespace tesmarn
