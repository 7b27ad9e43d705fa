// The writer of each record kind for a year, as the export facade picks it.
#pragma once

#include "engine/RegistroArrendamiento.h"
#include "engine/RegistroDeclarado.h"
#include "engine/RegistroDeclarante.h"
#include "engine/RegistroPresentador.h"
#include "engine/layouts/FormatoEjercicio.h"

namespace escritores {

using tesmarn::FormatoEjercicio;

// Chooses, for a year, the function that writes each of the four record kinds and returns its
// line. The year is first mapped to a layout generation, which only selects the function; the year
// itself still goes on to the writer as an argument. The generations are not split alike for each
// kind, so a new one has to be placed in all four switches. The newest generation leaves its
// switch by break and reaches the return at the end, which gives a value on that path too.
inline QString reg0(qint32 ejercicio, const automation::Variant& presentador, qint32 dtes, qint32 dos)
{
    switch (tesmarn::FormatoDeEjercicio(ejercicio)) {
    case FormatoEjercicio::Hasta2007:
    // Two generations share this presenter writer, so 2006 and 2009 differ here only in the year
    // passed on.
    case FormatoEjercicio::De2008a2010: return tesmarn::ExportarReg0_2007(presentador, dtes, dos, ejercicio);
    case FormatoEjercicio::De2011a2013: return tesmarn::ExportarReg0_2011(presentador, dtes, dos, ejercicio);
    case FormatoEjercicio::Desde2014: break;
    }
    return tesmarn::ExportarReg0_2014(presentador, dtes, dos, ejercicio);
}

inline QString reg1(qint32 ejercicio, tesmarn::Ranuras d, const tesmarn::GruposClave& t, const QString& moneda)
{
    switch (tesmarn::FormatoDeEjercicio(ejercicio)) {
    case FormatoEjercicio::Hasta2007: return tesmarn::ExportarReg1_2007(d, t, moneda, ejercicio);
    case FormatoEjercicio::De2008a2010: return tesmarn::ExportarReg1_2008(d, t, moneda, ejercicio);
    case FormatoEjercicio::De2011a2013: return tesmarn::ExportarReg1_2011(d, t, moneda, ejercicio);
    case FormatoEjercicio::Desde2014: break;
    }
    return tesmarn::ExportarReg1_2014(d, t, moneda, ejercicio);
}

inline QString reg2(qint32 ejercicio, tesmarn::Ranuras p, tesmarn::Ranuras d, const QString& moneda)
{
    switch (tesmarn::FormatoDeEjercicio(ejercicio)) {
    case FormatoEjercicio::Hasta2007: return tesmarn::ExportarReg2_2007(ejercicio, p, d, moneda);
    case FormatoEjercicio::De2008a2010: return tesmarn::ExportarReg2_2008(ejercicio, p, d, moneda);
    // Parties have no writer of their own for 2011 to 2013: those years take the one of 2014,
    // unlike the other three kinds.
    default: break;
    }
    return tesmarn::ExportarReg2_2014(ejercicio, p, d, moneda);
}

inline QString reg3(qint32 ejercicio, tesmarn::Ranuras a, tesmarn::Ranuras d, const QString& moneda)
{
    switch (tesmarn::FormatoDeEjercicio(ejercicio)) {
    case FormatoEjercicio::Hasta2007: return tesmarn::ExportarReg3_2007(ejercicio, a, d, moneda);
    case FormatoEjercicio::De2008a2010: return tesmarn::ExportarReg3_2008(ejercicio, a, d, moneda);
    case FormatoEjercicio::De2011a2013: return tesmarn::ExportarReg3_2011(ejercicio, a, d, moneda);
    case FormatoEjercicio::Desde2014: break;
    }
    return tesmarn::ExportarReg3_2014(ejercicio, a, d, moneda);
}

} // namespace escritores
