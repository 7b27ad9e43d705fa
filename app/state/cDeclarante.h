#pragma once

#include "kit/EntidadEnlazada.h"
#include "platform/automation/Variant.h"
#include "state/DatosPersona.h"

#include <QString>

#include <cstdint>

namespace ulmora {

// The current declarant: the record the declarant screen edits and the
// declarant every other screen works for. The only code of the program that
// asks the library's declarant facade.
class cDeclarante : public EntidadEnlazada, public declarantes::Persona
{
public:
    static cDeclarante& instancia();

    std::int32_t CODDEC = 0; // 0 = not stored yet
    QString NombrePd;
    std::int32_t PrefijoPd = 0;
    QString TelefonoPd;
    std::int32_t Modo = 0; // 0 new, 1 load CODDEC, 2 reset
    bool Modificado = false;
    // What the declarant list does with the picked declarant: 0 open, 1 delete.
    std::int32_t AbrirBorrar = 0;
    // Where the declarant screen was opened from: 0 main window, 1 declarations.
    std::int32_t Procedencia = 0;

    // All stored declarants (key, NIF, name), ordered by NIF; Null when none.
    automation::Variant vBufferDeclarantes;
    void ObtenerDeclarantes();
    // The four most recent declarants (key, NIF, name); Null when none.
    automation::Variant vBufferUltimos;
    void ObtenerUltimosDeclarantes();

    // Modes 0 and 2 clear the fields, mode 1 loads CODDEC.
    void InicializaDatos();
    // Loads the declarant `lngCoddec` (or takes the given 18-slot record).
    void CargarDeclarante(std::int32_t lngCoddec, const automation::Variant& vDatos = automation::Variant());
    // Stores the declarant; answers its key (CODDEC is left as it was). When
    // another copy of the program changed the declarant after this one read
    // it, nothing is stored: the declarant as stored is loaded instead and
    // the answer is 0.
    std::int32_t GuardarDeclarante();
    // Raises "no current record" when CODDEC is no longer stored (another
    // copy of the program deleted it).
    void ComprobarExiste();
    // Whether CODDEC is still stored.
    bool SigueGuardado();
    // Deletes CODDEC with all its declarations; CODDEC becomes 0.
    void EliminarDeclarante();

    // A declarant whose NIF starts with "H" (a community of owners) declares
    // its parties' amounts without quarters under the cash criterion.
    bool EsH() const { return NIF.startsWith(QLatin1Char('H')); }

    // Key of another stored declarant whose trimmed NIF equals this one's
    // exactly; 0 when none (an empty NIF matches nothing).
    std::int32_t DeclaranteRepetido();
    // True when valid. Otherwise the faults go to `vBuffer` (where given) and,
    // without blnOcultarListaErrores, are shown in the error list.
    bool ValidarDeclarante(bool blnOcultarListaErrores, bool& blnRepetido, automation::Variant* vBuffer = nullptr);

    // Field binding of the declarant screen.
    automation::Variant Valor(const QString& propiedad) const override;
    void Asignar(const QString& propiedad, const automation::Variant& valor) override;
    void MarcarModificado() override { Modificado = true; }

private:
    cDeclarante() = default;
    void Limpiar();
    // The record the library handed out at the last load or save of a
    // stored declarant, which its save hands back to find another copy's
    // change; Empty when the fields came from elsewhere.
    automation::Variant m_leido;
};

} // namespace ulmora
