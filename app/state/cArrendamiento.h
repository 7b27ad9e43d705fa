#pragma once

#include "kit/PlanHabilitacion.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ulmora {

// The lease of business premises being shown or edited on the lease screen,
// with the library's answers about the declaration's leases. The only code of
// the leases area that calls the library.
class cArrendamiento
{
public:
    static cArrendamiento& instancia();

    // The text fields, in the order the screen lays them out.
    enum Campo : int { paiso, nifa, razon, municipioa, refcat, viaa, domicilioa, escaleraa, pisoa, puertaa };
    static constexpr int NumeroCamposTexto = 10;

    // Key, NIF, name, municipality and amount of each lease (by key), or Null.
    automation::Variant BufferArrendamientos;
    // The 15 values of the last load, or Null when the key was not found.
    automation::Variant BufferArrendamiento;

    std::int32_t codarr = 0;    // 0 = not stored yet
    std::int32_t coddeclar = 0; // the declaration whose leases are worked on
    std::int32_t prova = 0;     // lessee's province, 0 for a non-resident
    std::int32_t provi = 0;     // premises' province, 0 = none
    std::int32_t numeroa = 0;   // house number, 0 = none
    bool Modificado = false;

    // Text as held. Writing the empty text holds one blank, as the store does;
    // anything else is held as given.
    const QString& Texto(Campo campo) const { return m_textos[campo]; }
    void AsignarTexto(Campo campo, const QString& valor);

    // The amount in currency units; held as whole hundredths, so a written
    // value is rounded to the nearest hundredth, halves away from zero.
    double importe() const { return double(m_centimos) / 100.0; }
    void setImporte(double valor);
    std::int64_t ImporteCentimos() const { return m_centimos; }
    void setImporteCentimos(std::int64_t centimos) { m_centimos = centimos; }

    // The lessee lives abroad: a country other than empty, blank or "0".
    bool NoResidente() const;

    // In mode 5 (new lease), 7 (after a deletion) or 9 (screen closed) of
    // cDeclaracion.ModoDeclaracion clears every field but coddeclar.
    void InicializarArrendamiento();
    // Loads the lease `codarr`; false, with every field empty under its key,
    // when it is no longer stored (another copy of the program deleted it).
    bool CargarArrendamiento();
    // Whether the lease `clave` is still stored; the lease held is left as it
    // is.
    bool SigueGuardado(std::int32_t clave);
    void ObtenerArrendamientos(std::int32_t lngDeclaracion);
    // After a command saved or deleted the lease `clave` alone: its row of
    // BufferArrendamientos, the list of `lngDeclaracion`, as stored now, read
    // by itself (the library's CargarArrendamiento): replaced, added where
    // its key falls, or taken out when the declaration no longer has it. The
    // other rows are not read again; the lease held is left as it is.
    void RefrescarFilaArrendamientos(std::int32_t lngDeclaracion, std::int32_t clave);
    // The screen that listed the leases has closed: the list goes with it.
    void LiberarArrendamientos();
    // Where a reading of a declaration's leases in parts stands: the name
    // and key of the last lease read; a fresh one starts from the first.
    struct TramoArrendamientos
    {
        automation::Variant nombre;
        std::int32_t desde = 0;
    };
    // All columns of the leases of `lngDeclaracion` in parts, in the order
    // of the whole list (by name): at most `cuantos` leases after `tramo`
    // (rows 1 to n), Null when none is left; `tramo` moves past them.
    automation::Variant ObtenerTodosLosArrTramo(std::int32_t lngDeclaracion, TramoArrendamientos& tramo,
                                                std::int32_t cuantos);
    // How many leases `lngDeclaracion` has.
    std::int32_t ContarArrendamientos(std::int32_t lngDeclaracion);
    // Inserts (codarr 0) or updates the lease; answers its key, which the
    // caller writes into codarr. When another copy of the program changed the
    // lease after this one read it, nothing is stored: the lease as stored is
    // loaded instead and the answer is 0.
    std::int32_t GuardarArrendamiento();
    // The faults that forbid a save, as a ListaErroresValidacion (group,
    // code), or Empty when there are none.
    automation::Variant ErroresValidacion() const;
    // True when the lease may be saved; otherwise shows its faults in the
    // error list window and answers false.
    bool ValidarArrendamiento();
    // Deletes the lease `codarr` and clears the record; false, with nothing
    // deleted or cleared, when it was no longer stored.
    bool EliminarArrendamiento();

    // The "No residente" tick: a non-resident lessee has no NIF and no
    // province; a resident one no country ("0").
    void AplicarResidencia(bool noResidente);
    // Which lessee boxes the tick opens and closes.
    static PlanHabilitacion PlanResidencia(bool noResidente);
    // The commands while the list shows; the sibling screens' commands only
    // where those screens are part of the program.
    PlanComandos PlanDeComandos(bool hayDeclarados, bool hayDeclaraciones) const;

private:
    cArrendamiento() = default;
    void limpiarCampos();

    std::array<QString, NumeroCamposTexto> m_textos;
    std::int64_t m_centimos = 0;
    // The lease the library last handed out (load or save) and its key,
    // which its save hands back to find another copy's change.
    automation::Variant m_leido;
    std::int32_t m_claveLeida = 0;
};

} // namespace ulmora
