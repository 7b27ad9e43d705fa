#pragma once

#include "kit/EntidadEnlazada.h"
#include "platform/automation/Variant.h"
#include "state/DatosPersona.h"

#include <QString>

#include <cstdint>

namespace ulmora {

// The presenter, who files for a group of declarants (one stored at most).
// The only code of the program that asks the library's presenter facade.
class cPresentador : public EntidadEnlazada, public declarantes::Persona
{
public:
    static cPresentador& instancia();

    std::int32_t CODPRES = 0; // 0 = none stored
    QString NombreP;
    std::int32_t PrefijoP = 0;
    QString TelefonoP;
    bool Modificado = false;

    // Clears the modified flag and loads the stored presenter.
    void InicializaDatos();
    // Loads the stored presenter; CODPRES is 0 when there is none.
    void CargarPresentador();
    // Takes the fields from an 18-slot record instead of the store.
    void CargarPresentador(const automation::Variant& vbufferResultado);
    // The presenter as an 18-slot record for the submission file.
    automation::Variant CargarPresParaExport();
    // True when NIF, name and full address are valid; otherwise shows the
    // error list and answers false.
    bool ValidarPresentador();
    // The faults of the current fields as (group, code) pairs; Null when none.
    automation::Variant ErroresPresentador() const;
    // Inserts (CODPRES 0) or updates the stored presenter and answers its
    // key. When another copy of the program stored or changed the presenter
    // after this one read it, nothing is stored: the presenter as stored is
    // loaded instead and the answer is 0.
    std::int32_t GuardarPresentador();
    void EliminarPresentador();

    // Field binding of the presenter screen.
    automation::Variant Valor(const QString& propiedad) const override;
    void Asignar(const QString& propiedad, const automation::Variant& valor) override;
    void MarcarModificado() override { Modificado = true; }

private:
    cPresentador() = default;
    // The fields as an 18-slot record, each slot in its own type.
    automation::Variant Registro() const;
    // The record the library handed out at the last load or save, which the
    // save hands back to find another copy's change; Empty before any.
    automation::Variant m_leido;
};

} // namespace ulmora
