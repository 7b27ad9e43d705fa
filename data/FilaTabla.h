#pragma once

#include "data/TextoGuardado.h"
#include "platform/automation/Variant.h"

#include <span>
#include <vector>

namespace tesmarn {

enum class TipoColumna { Entero, Importe, Texto };

// Short names for the column lists of the table classes.
namespace abreviaturas {
constexpr TipoColumna kEntero = TipoColumna::Entero;
constexpr TipoColumna kImporte = TipoColumna::Importe;
constexpr TipoColumna kTexto = TipoColumna::Texto;
constexpr ReglaTexto kSin = ReglaTexto::SinCambio;
constexpr ReglaTexto kBlanco = ReglaTexto::BlancoSiVacio;
constexpr ReglaTexto kComillas = ReglaTexto::BlancoSinComillas;
} // namespace abreviaturas

struct ColumnaTabla
{
    const char* nombre;
    TipoColumna tipo;
    ReglaTexto regla;
};

// The values of one row of tOperadores or TArrendamientos, by column, the
// key first. Writing applies the table's rules: whole numbers as 32-bit
// integers, amounts rounded to whole hundredths, texts by their rule.
class FilaTabla
{
public:
    FilaTabla(std::span<const ColumnaTabla> columnas, const char* tabla);

    void Escribir(int columna, const automation::Variant& valor);
    const automation::Variant& Leer(int columna) const { return m_valores[std::size_t(columna)]; }
    qint32 Clave() const { return m_valores[0].toLong(); }
    int Columnas() const { return int(m_columnas.size()); }

    // Slot k of the save record into column k. Every slot is read and
    // converted before anything is kept, so a bad record changes nothing.
    void DesdeRegistro(const automation::Variant& registro);

    QString SqlInsertar() const;
    QString SqlModificar() const;
    automation::Arguments ValoresSinClave() const;

    // Inserts the row and answers its new key.
    qint32 Insertar();
    // Key 0 inserts and answers the new key; a key above 0 updates its row
    // and fails when there is none; a negative key is refused.
    qint32 Guardar();

    const char* Tabla() const { return m_tabla; }

private:
    std::span<const ColumnaTabla> m_columnas;
    const char* m_tabla;
    std::vector<automation::Variant> m_valores;
};

} // namespace tesmarn

// The accessor pair of one column, write first, named after table and column.
#define TESMARN_CAMPO(tabla, columna, indice)                                                           \
    void dat##tabla##_##columna(const automation::Variant& valor) { m_fila.Escribir(indice, valor); }  \
    const automation::Variant& dat##tabla##_##columna() const { return m_fila.Leer(indice); }
