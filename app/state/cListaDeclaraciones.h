#pragma once

#include "data/ColumnasDeclaracion.h"
#include "kit/EntidadEnlazada.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace ulmora {

// A column of the declaration list (BufferDeclaraciones) by its name.
consteval int ColumnaDeclaraciones(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kListaDeclaraciones, columna);
}

// The current declarant's declarations and the one being worked on: the
// declared-party, lease and printing screens read its key, year and currency.
class cListaDeclaraciones : public EntidadEnlazada
{
public:
    static cListaDeclaraciones& instancia();

    std::int32_t CodDecla = 0;   // key of the current declaration
    std::int32_t Ejercicio = 0;  // its year
    QString Moneda;              // its currency, "E" or "P", trimmed
    QString MonedaOrigen;        // currency of the declaration selected on the declarations screen
    std::int32_t NoDeclarados = 0;
    std::int32_t NoArrendamientos = 0;
    // How the declarations screen was reached: 0 main window, 1 declarant list.
    std::int32_t Procedencia = 0;
    bool Modificado = false;
    // What the declarations screen does on Aceptar: 0 create, 1 open, 2 copy.
    std::int32_t Modo = 0;
    // The year box of the new-declaration face (create or copy) as it was
    // left to edit the declarant: the face comes back with it.
    QString EjercicioNuevo;
    // The declarant's declarations, (column, row) from row 1, by the columns
    // of the declaration list; ascending year. Null when there is none.
    automation::Variant BufferDeclaraciones;

    // The source of a copy: the selected row of the declarations list.
    struct Origen
    {
        std::int32_t clave = 0;
        std::int32_t ejercicio = 0;
    };

    // Reads the declarations of cDeclarante.CODDEC.
    void RellenarDeclaraciones();
    // Stores a declaration of Ejercicio in Moneda; CodDecla becomes its key.
    void GuardarDeclaracion();
    // Deletes CodDecla with its parties and leases; CodDecla becomes 0.
    void EliminarDeclaracion();
    // Whether the declaration `clave` is still stored (another copy of the
    // program may have deleted it).
    bool SigueGuardada(std::int32_t clave);
    // Copies CodDecla (of year lngEjerDesde) to Ejercicio in Moneda;
    // CodDecla becomes the copy's key.
    void DuplicarDeclaracion(std::int32_t lngEjerDesde);
    // Whether Ejercicio may take a new declaration (`origen` null) or the copy
    // of `origen`. Faults go to `vFallos` when hidden, else to the error list.
    bool ValidarNuevaDeclaracion(bool blnOcultarListaErrores, const Origen* origen = nullptr,
                                 automation::Variant* vFallos = nullptr);

    // Field binding of the declarations screen (the year box).
    automation::Variant Valor(const QString& propiedad) const override;
    void Asignar(const QString& propiedad, const automation::Variant& valor) override;
    void MarcarModificado() override { Modificado = true; }

private:
    cListaDeclaraciones() = default;
};

} // namespace ulmora
