/*
 * Checks declared-party records of the newest layout, which adds cash-basis, reverse-charge and
 * deposit flags and an EU VAT number. Row rules report single fields and store amounts in Estado,
 * while conditions that depend on another row read it from the buffer by position. After the rows,
 * reglasCruzadas compares the stored amounts and runs the duplicate test with the flags included.
 */
#include "engine/validators/ValidarDeclarado_2014.h"

#include "data/CodigoError.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ReglasDeclarado.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

// Rows only the 2014 declared-party buffer holds, read by position.
enum Fila
{
    // Read from the row table by name, so these positions follow a change of row order there; a
    // rule can use such a row before that row's own rule has run.
    NifDeclarante = kFilasDeclarado2014.Fila("NIFDeclarante"),
    SigIntra = kFilasDeclarado2014.Fila("SigIntra"),
    NifIntra = kFilasDeclarado2014.Fila("NifIntra"),
    OpeCaja = kFilasDeclarado2014.Fila("OpeCaja"),
    OpeInve = kFilasDeclarado2014.Fila("OpeInve"),
    OpeRegm = kFilasDeclarado2014.Fila("OpeRegm"),
};

struct Estado : EstadoValidacion
{
    ImportesDeclarado importes{};
    // Stored by the ImpOpeCaja rule for the amount checks in reglasCruzadas; stays 0 when that
    // rule does not run.
    qint64 devengadoCaja = 0;

    // Tests the text as read, with a capital H in first place; a leading blank or a small "h" does
    // not match.
    bool empiezaPorH() const { return t(NifDeclarante).startsWith(QLatin1Char('H')); }
    // Anything but blank counts, even a mark that reglaBandera reports as wrong.
    bool criterioCaja() const { return !Trim(t(OpeCaja)).isEmpty(); }
};

void reglaImporteConSigno(Estado& e, int fila, qint64& destino)
{
    ReglaImporteConSigno(e, fila, destino, kFaltas2014);
}

// A quarter of a cash-basis operation must be zero.
void reglaTrimestre(Estado& e, int fila, qint64& destino)
{
    // The amount is stored first, so the cross checks see it even when the quarter is refused.
    // With OpeCaja "X", two non-zero quarters give two entries.
    reglaImporteConSigno(e, fila, destino);
    if (ImporteConSignoAproximado(e.t(fila)) != 0 && (e.criterioCaja() || e.empiezaPorH()))
        e.lista.Agregar(codigo::TrimestresEnOperacionDeCaja, QString());
}

void reglasProvincia(Estado& e, int fila)
{
    // A false result ends the row here, so the VAT number is looked at only for parties the shared
    // rules let through.
    if (!ReglasProvinciaDeclarado(e, fila))
        return;
    // Only this generation carries an EU VAT number for a non-resident.
    const QString sig = Trim(e.t(SigIntra));
    const QString nif = Trim(e.t(NifIntra));
    // One half is enough to call for the check: country "FR" with no number is still sent to the
    // service, while both blank is accepted. The number goes first in the call, the country
    // second.
    if ((!sig.isEmpty() || !nif.isEmpty()) && !e.servicios.ValidarForeignNIf(nif, sig))
        e.lista.Agregar(codigo::NifIntracomunitarioErroneo, nif);
}

// Accepts blank or a capital "X" after trimming; "x" gets the given code, with no text in the
// entry.
void reglaBandera(Estado& e, int fila, qint32 codigo)
{
    const QString v = Trim(e.t(fila));
    if (!v.isEmpty() && v != QLatin1String("X"))
        e.lista.Agregar(codigo, QString());
}

// Rows match by name, so the order here is free. If Prov is cut short, its code replaces the whole
// of reglasProvincia, the VAT check included. The entries with no rule at the end still pass the
// cut-field test in ValidarPorReglas.
const std::array<ReglaFila<Estado>, 27> reglas{{
    {"Modelo", FilaModelo<Estado>},
    {"Ejercicio", FilaEjercicio<Estado>},
    {"ClaveOpe", FilaReglaClaveOpe<Estado>},
    {"Nombre", FilaNombre<Estado>},
    {"ClaveRep", FilaReglaClaveRep<Estado>},
    {"Prov", reglasProvincia, codigo::ProvinciaNoAdmisible},
    {"ImpOpe", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.totalOperaciones); }},
    {"ClaveSeg", FilaReglaClaveSeg<Estado>},
    {"ClaveArr", FilaReglaClaveArr<Estado>},
    {"ImpMet", [](Estado& e, int f) { ReglaImporteMetalico(e, f, e.importes.metalico, kFaltas2014); }},
    {"ImpTra", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.totalTransmisiones); }},
    {"EjerMet", [](Estado& e, int f) { ReglaEjercicioMetalico(e, f, e.importes.ejerimp, kFaltas2014); },
     codigo::EjercicioMetalicoNoNumerico},
    {"ImpOpe1t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreOperaciones[0]); }},
    {"ImpTra1t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreTransmisiones[0]); }},
    {"ImpOpe2t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreOperaciones[1]); }},
    {"ImpTra2t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreTransmisiones[1]); }},
    {"ImpOpe3t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreOperaciones[2]); }},
    {"ImpTra3t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreTransmisiones[2]); }},
    {"ImpOpe4t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreOperaciones[3]); }},
    {"ImpTra4t", [](Estado& e, int f) { reglaTrimestre(e, f, e.importes.trimestreTransmisiones[3]); }},
    {"OpeCaja", [](Estado& e, int f) { reglaBandera(e, f, codigo::OperacionDeCajaNoValida); }},
    {"OpeInve", [](Estado& e, int f) { reglaBandera(e, f, codigo::InversionSujetoPasivoNoValida); }},
    {"OpeRegm", [](Estado& e, int f) { reglaBandera(e, f, codigo::RegimenDepositoNoValido); }},
    {"ImpOpeCaja",
     [](Estado& e, int f) {
         // Stores the amount for reglasCruzadas before testing it against the flag. Here the flag
         // must be exactly "X", unlike criterioCaja: 100 with a blank or "x" flag is reported, 0
         // is not.
         reglaImporteConSigno(e, f, e.devengadoCaja);
         // Tested on the signed amount, so "N" amounts are caught too.
         if (ImporteConSignoAproximado(e.t(f)) != 0 && Trim(e.t(OpeCaja)) != QLatin1String("X"))
             e.lista.Agregar(codigo::DevengadoSinOperacionDeCaja, QString());
     }},
    {"CodProv", nullptr},
    {"NIF", nullptr},
    {"Pais", nullptr},
}};

void reglasCruzadas(Estado& e)
{
    // The exact opposite of the condition in reglaTrimestre: where quarters must be zero they
    // cannot add up to the total, so their sums are not demanded. Change both together.
    const bool sumasExigidas = !e.empiezaPorH() && !e.criterioCaja();
    ReglasImportes(e.importes, e.ejercicio, e.lista, sumasExigidas, e.devengadoCaja);
    DatosCoincidencia d;
    d.ejerimp = qint32(e.importes.ejerimp);
    // The flags go in untrimmed, as the buffer gives them, so that records differing only in a
    // flag can be told apart.
    d.opeIvaCaja = e.t(OpeCaja);
    d.opeInvSujPas = e.t(OpeInve);
    d.opeRegPosAdu = e.t(OpeRegm);
    PruebaDuplicado(e, d);
}

} // namespace

ListaErroresImportacion ValidarDeclarado_2014(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ValidarPorReglas("ValidarDeclarado_2014", buffer, p, servicios,
                            DisenoDe(TipoRegistro::Declarado, FormatoEjercicio::Desde2014), reglas, reglasCruzadas);
}

} // namespace tesmarn::Importacion
