#pragma once

#include "data/TextoGuardado.h"
#include "platform/automation/Variant.h"
#include "platform/dao/Recordset.h"

#include <array>

namespace tesmarn {

// The 18-value record DatosDeclarante, shared by the declarant and the
// presenter: each table names its columns, the rules are the same.
constexpr int kSlotsPersona = 18;
constexpr int kSlotCodigoPostal = 11;

struct ColumnaPersona
{
    const char* nombre;
    bool numero;
    ReglaTexto regla;
    bool recortar; // leading and trailing blanks removed when read
};

// Columns by record slot, which is also the order of the insert and update.
using DefinicionPersona = std::array<ColumnaPersona, kSlotsPersona>;

// Both tables hold the same kinds of value in the same slots and only name
// their columns differently: the definition from the names, by slot.
DefinicionPersona DefinirPersona(const std::array<const char*, kSlotsPersona>& nombres);

// One row of TDeclarante or TPresentador while a request works on it.
class FilaPersona
{
public:
    FilaPersona(const DefinicionPersona& columnas, const char* tabla);

    // Through the write rules: numbers as 32-bit integers, the postal code
    // as the number of its last three characters, texts by their rule.
    void Escribir(int slot, const automation::Variant& valor);
    const automation::Variant& Leer(int slot) const { return m_valores[std::size_t(slot)]; }
    qint32 Clave() const { return m_valores[0].toLong(); }

    // Every slot is read and converted before any statement runs, so a bad
    // record changes nothing.
    void DesdeRegistro(const automation::Variant& registro);
    automation::Variant ARegistro() const;
    // The current row of `rs`, under the load rules.
    void Cargar(const dao::Recordset& rs);

    QString SqlInsertar() const;
    QString SqlModificar() const;
    QString SqlSeleccionar() const;
    QString SqlBorrar() const;
    automation::Arguments ValoresSinClave() const;

    // Inserts the row and answers its new key.
    qint32 Insertar();
    // Deletes the row of the key.
    void Borrar();

    const char* Tabla() const { return m_tabla; }

private:
    const DefinicionPersona& m_columnas;
    const char* m_tabla;
    std::array<automation::Variant, kSlotsPersona> m_valores;
};

// The save shared by both tables: a key of 0 inserts and answers the new
// row's key; a key above 0 updates that row, and fails when there is none.
qint32 GuardarPersona(FilaPersona& fila);

} // namespace tesmarn

// The accessor pair of one column, write first, named after table and column.
#define TESMARN_CAMPO_PERSONA(tabla, columna, slot)                                                     \
    void dat##tabla##_##columna(const automation::Variant& valor) { m_fila.Escribir(slot, valor); }    \
    const automation::Variant& dat##tabla##_##columna() const { return m_fila.Leer(slot); }
