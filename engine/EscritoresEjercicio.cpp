/*
 * Gives the record writer of a year: the year becomes a generation number, which indexes the table
 * of the record kind. The four tables must keep the same generation order, and a new generation
 * needs an entry in each, even where it repeats a writer.
 */
#include "engine/EscritoresEjercicio.h"

#include "engine/RegistroArrendamiento.h"
#include "engine/RegistroDeclarado.h"
#include "engine/RegistroPresentador.h"
#include "engine/layouts/FormatoEjercicio.h"

namespace tesmarn {

namespace {

// The writers of each generation, in the order FormatoEjercicio lists them.
constexpr EscritorPresentador Escritores0[] = {ExportarReg0_2007, ExportarReg0_2007, ExportarReg0_2011,
                                               ExportarReg0_2014};
constexpr EscritorDeclarante Escritores1[] = {ExportarReg1_2007, ExportarReg1_2008, ExportarReg1_2011,
                                              ExportarReg1_2014};
// The last two generations share a writer, so a difference between them would have to be settled
// inside it by the year it receives.
constexpr EscritorDetalle Escritores2[] = {ExportarReg2_2007, ExportarReg2_2008, ExportarReg2_2014, ExportarReg2_2014};
constexpr EscritorDetalle Escritores3[] = {ExportarReg3_2007, ExportarReg3_2008, ExportarReg3_2011, ExportarReg3_2014};

int generacion(qint32 ejercicio)
{
    // Used as an index as it comes, so it must lie between 0 and 3.
    return int(FormatoDeEjercicio(ejercicio));
}

} // namespace

EscritorPresentador EscritorReg0(qint32 ejercicio)
{
    return Escritores0[generacion(ejercicio)];
}

EscritorDeclarante EscritorReg1(qint32 ejercicio)
{
    return Escritores1[generacion(ejercicio)];
}

EscritorDetalle EscritorReg2(qint32 ejercicio)
{
    return Escritores2[generacion(ejercicio)];
}

EscritorDetalle EscritorReg3(qint32 ejercicio)
{
    return Escritores3[generacion(ejercicio)];
}

} // namespace tesmarn
