#pragma once

#include "kit/PlanHabilitacion.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ulmora {

// The declared party being shown or edited on the declared-party screen:
// the one record of the program, its rules (validation, which amount boxes
// the year, key and flags open) and the only calls of the library's
// Tesmarn.cDeclarado.
class cDeclarado
{
public:
    static cDeclarado& instancia();

    // Text fields: writing empty text holds one blank, any other text is
    // held as written.
    enum class Texto {
        paiso,
        nifo,
        razon,
        claveopo,
        claverep,
        opeseg,
        opearr,
        siglaspaisintra,
        nifpaisintra,
        opeivacaja,
        opeinvsujpas,
        regposadu,
    };
    static constexpr int NumTextos = 12;

    // Amounts, held as whole hundredths of the declaration's currency.
    enum class Importe {
        importe,
        impmet,
        impinm,
        impanudevopecaj,
        impopeT1,
        impopeT2,
        impopeT3,
        impopeT4,
        impmobT1,
        impmobT2,
        impmobT3,
        impmobT4,
    };
    static constexpr int NumImportes = 12;

    std::int32_t ejerimp = 0;   // year of the cash amount; 0 = none
    std::int32_t codope = 0;    // key of the party; 0 = not stored yet
    std::int32_t coddeclar = 0; // the declaration that owns it
    QString NoRes;              // "X" for a non-resident party; never stored
    bool Modificado = false;

    std::int32_t provo() const { return m_provo; }
    // 0 is held as 99, the province of a party without one.
    void setProvo(std::int32_t valor) { m_provo = valor == 0 ? 99 : valor; }

    QString texto(Texto campo) const { return m_textos[std::size_t(campo)]; }
    void setTexto(Texto campo, const QString& valor);

    // In currency units; writing rounds to whole hundredths, halves away
    // from zero (0.29 holds 29).
    double importe(Importe campo) const { return double(m_centesimas[std::size_t(campo)]) / 100.0; }
    void setImporte(Importe campo, double unidades);
    std::int64_t centesimas(Importe campo) const { return m_centesimas[std::size_t(campo)]; }
    void setCentesimas(Importe campo, std::int64_t valor) { m_centesimas[std::size_t(campo)] = valor; }

    automation::Variant BufferDeclarados;   // list rows of the open declaration, or Null
    automation::Variant BufferDeclarado;    // the row last loaded, or Null

    // Clears the party in the modes 4, 6 and 8 of cDeclaracion.ModoDeclaracion.
    void InicializarDeclarado();
    // True when the party may be saved; otherwise shows the error list and
    // answers false.
    bool ValidarDeclarado();
    // The faults of the party as the error list takes them: (0, i) group,
    // (1, i) code (tesmarn::codigo); an empty (0, 0) means none.
    automation::Variant ErroresValidacion();
    // The groups the error list shows the party's faults in, in this order.
    enum GrupoFalta : int {
        GrupoPais = 1, // a party without province has no country
        GrupoProvincia = 2,
        GrupoNif = 3,
        GrupoNombre = 4,
        GrupoClave = 5, // the operation key and the EU VAT number
        GrupoImportes = 6,
        GrupoRepetido = 7, // the same party twice, and the cash amount's year
    };
    // Saves the party; answers its key (not copied into codope). When another
    // copy of the program changed the party after this one read it, nothing
    // is stored: the party as stored is loaded instead and the answer is 0.
    std::int32_t GuardarDeclarado();
    // True when another party of the open declaration has the same NIF, key,
    // flags and cash year.
    bool DeclaradosCoincidentes();
    void ObtenerDeclarados(std::int32_t lngDeclaracion);
    // After a command saved or deleted the party `clave` alone: its row of
    // BufferDeclarados, the list of `lngDeclaracion`, as stored now, read by
    // itself (the library's CargarDeclarado): replaced, added where its key
    // falls, or taken out when the declaration no longer has it. The other
    // rows are not read again.
    void RefrescarFilaDeclarados(std::int32_t lngDeclaracion, std::int32_t clave);
    // The screen that listed the parties has closed: the list goes with it.
    void LiberarDeclarados();
    // The declared parties of cListaDeclaraciones.CodDecla in parts, as the
    // store returns them (28 columns, codope first): at most `cuantos` parties
    // whose key follows `desde` (rows 1 to n), Null when none is left; `desde`
    // comes back as the key of the last one. Start from 0.
    automation::Variant ObtenerDeclaradosOpeTramo(std::int32_t& desde, std::int32_t cuantos);
    // How many parties cListaDeclaraciones.CodDecla has.
    std::int32_t ContarDeclaradosOpe();
    // Loads the party codope. A party no longer stored (another copy of the
    // program deleted it) leaves every field empty under its key, never the
    // previous party's, and answers false.
    bool CargarDeclarado();
    // Whether the party `clave` is still stored; the party held is left as
    // it is.
    bool SigueGuardado(std::int32_t clave);
    // Deletes the party codope; false, with nothing deleted, when it was no
    // longer stored.
    bool EliminarDeclarado();
    bool SeImportanTodos(std::int32_t lngDeclaracion);

    // The 28-value record the library saves.
    automation::Variant RegistroGuardar() const;

    // The quarterly sums: impinm and importe become the sums of their
    // quarters.
    void SumarTrimestres();

    // Resident party: no country, and no EU country either (what the screen
    // no longer shows is not saved). Non-resident: no NIF, no province, no
    // lease flag.
    void AplicarResidencia(bool noResidente);
    // Which boxes of the party the "No residente" tick opens, closes and
    // clears; the EU country and EU VAT number open only in the years that
    // have them (`intracomunitarios`).
    static PlanHabilitacion PlanResidencia(bool noResidente, bool intracomunitarios);
    // What opening the party for editing adds: the operation-kind flags in
    // the years that have them; the read-only names stay grey.
    static PlanHabilitacion PlanEdicion(bool intracomunitarios);
    // The commands while the list shows; a lease changed on the sibling
    // screen counts as a change too.
    PlanComandos PlanDeComandos(bool arrendamientoModificado) const;

private:
    cDeclarado() = default;
    // The four quarters that begin at `primera`, summed.
    std::int64_t SumaTrimestres(Importe primera) const;

    std::int32_t m_provo = 0;
    std::array<QString, NumTextos> m_textos{};
    std::array<std::int64_t, NumImportes> m_centesimas{};
    // The party the library last handed out (load or save) and its key,
    // which its save hands back to find another copy's change.
    automation::Variant m_leido;
    std::int32_t m_claveLeida = 0;
};

// The thirteen amount boxes of the party, in the order the rules clear them.
enum class CajaImporte {
    ImpMet,
    EjerImp,
    Importe,
    ImpInm,
    ImpDev,
    ImpOpeT1,
    ImpOpeT2,
    ImpOpeT3,
    ImpOpeT4,
    ImpMobT1,
    ImpMobT2,
    ImpMobT3,
    ImpMobT4,
};
constexpr int NumCajasImporte = 13;

// Which amount boxes the year, the key, the cash-criterion flag and an "H"
// declarant open, which they clear, and the minus signs.
struct PlanImportes
{
    std::array<bool, NumCajasImporte> disponible{};
    std::array<bool, NumCajasImporte> limpiar{};
    bool signoImporte = true;
    std::optional<bool> signoImpInm; // unset: left as it is
    bool sumarTrimestres = false;
};

PlanImportes CalcularPlanImportes(std::int32_t ejercicio, const QString& clave, const QString& opeivacaja,
                                  bool declaranteH);
// Whether a party's annual amounts are the sums of its quarters: from the
// years with quarters, except under the cash criterion for a party with the
// cash flag or a declarant "H".
bool ImportesSonSumaDeTrimestres(std::int32_t ejercicio, const QString& opeivacaja, bool declaranteH);

// Clears the fields the plan clears and, where it asks, sums the quarters.
// An operations amount typed while its box was open is kept when the
// quarters are all empty (unticking the cash flag does not wipe it).
void AplicarPlanImportes(cDeclarado& declarado, const PlanImportes& plan);

// The longest EU VAT number of an EU country; 0 for a country not listed.
int LongitudNifIntra(const QString& siglas);

} // namespace ulmora
