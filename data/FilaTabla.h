#pragma once

#include "data/DefinicionTabla.h"
#include "platform/automation/Variant.h"
#include "platform/dao/Recordset.h"

#include <functional>
#include <span>
#include <vector>

namespace tesmarn {

// One row of a table while a request works on it, by column in the order of
// its definition, the key first. Writing applies the column's rule.
class FilaTabla
{
public:
    template <std::size_t N>
    explicit FilaTabla(const DefinicionTabla<N>& definicion)
        : FilaTabla(definicion.tabla, definicion.columnas)
    {
    }
    FilaTabla(const char* tabla, std::span<const ColumnaTabla> columnas);

    void Escribir(int columna, const automation::Variant& valor);
    const automation::Variant& Leer(int columna) const { return m_valores[std::size_t(columna)]; }
    qint32 Clave() const { return m_valores[0].toLong(); }
    int Columnas() const { return int(m_columnas.size()); }
    const char* Tabla() const { return m_tabla; }

    // Slot k of the save record into column k. Every slot is read and
    // converted before anything is kept, so a bad record changes nothing.
    void DesdeRegistro(const automation::Variant& registro);
    // The row as its record, slots 0 to N-1; a postal code as its last three digits.
    automation::Variant ARegistro() const;
    // The current row of a SELECT of every column in order (SqlSeleccionar),
    // under the load rules: a null number is 0, a null text empty.
    void Cargar(const dao::Recordset& rs);

    QString SqlInsertar() const;
    QString SqlModificar() const;
    QString SqlSeleccionar() const;
    QString SqlBorrar() const;
    automation::Arguments ValoresSinClave() const;

    // Inserts the row and answers its new key.
    qint32 Insertar();
    // A key of 0 inserts and answers the new key; a key above 0 updates its
    // row and fails when there is none; a negative key is refused.
    qint32 Guardar();
    // Guardar for a caller that keeps what it read: `leido` is the record its
    // load handed out (Null for a new row) and `releer` reads the row of the
    // key the same way now. Within the save's write transaction, a stored row
    // that no longer reads as `leido` was changed meanwhile (by another copy
    // of the program): nothing is stored and RegistroCambiado is raised.
    // After the save `leido` holds the row as now stored, read in the same
    // transaction. No `leido` (null or Empty) saves as Guardar does; so does
    // a row that is gone (`releer` gives no record).
    qint32 GuardarLeido(automation::Variant* leido, const std::function<automation::Variant()>& releer);
    // Whether a caller handed back what it read (GuardarLeido's `leido`).
    static bool ConLectura(const automation::Variant* leido) { return leido && !leido->isEmpty(); }
    // The stored row of the key as its record (ARegistro); Empty when the key
    // has no row.
    automation::Variant RegistroGuardado() const;
    // Deletes the row of the key.
    void Borrar();

private:
    // A row with a declaration key must name a stored declaration (3021).
    void ComprobarDeclaracion() const;

    std::span<const ColumnaTabla> m_columnas;
    const char* m_tabla;
    std::vector<automation::Variant> m_valores;
};

} // namespace tesmarn

// The accessor pair of one column, write first, named after the table class
// and the accessor; the position comes from the table's definition
// kTabla<tabla> by the column's name.
#define TESMARN_CAMPO(tabla, acceso, columna)                                                           \
    void dat##tabla##_##acceso(const automation::Variant& valor)                                        \
    {                                                                                                   \
        m_fila.Escribir(kTabla##tabla.Posicion(#columna), valor);                                       \
    }                                                                                                   \
    const automation::Variant& dat##tabla##_##acceso() const { return m_fila.Leer(kTabla##tabla.Posicion(#columna)); }
