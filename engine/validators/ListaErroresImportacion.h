#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <vector>

namespace tesmarn {

// The faults of one imported line, in the order the rules found them: each an
// error code of the shared table and the offending value (or the empty text).
class ListaErroresImportacion
{
public:
    struct Entrada
    {
        qint32 codigo;
        automation::Variant valor;
    };

    void Agregar(qint32 codigo, const automation::Variant& valor);
    void Agregar(qint32 codigo, const QString& valor) { Agregar(codigo, automation::Variant(valor)); }

    bool TieneErrores() const { return !m_entradas.empty(); }
    qint32 Cantidad() const { return qint32(m_entradas.size()); }
    const Entrada& operator[](qint32 i) const { return m_entradas[size_t(i)]; }
    const std::vector<Entrada>& Entradas() const { return m_entradas; }
    void Vaciar() { m_entradas.clear(); }

    // The list as the program receives it: (0 To 1, 0 To n - 1), row
    // `FilaCodigo` the code as a Long, row `FilaValor` the value; a list
    // without faults is one entry of two Empty cells.
    enum : int { FilaCodigo, FilaValor };
    automation::Variant ComoVariant() const;
    // Reads that shape back; anything else gives an empty list.
    static ListaErroresImportacion DesdeVariant(const automation::Variant& lista);

private:
    std::vector<Entrada> m_entradas;
};

} // namespace tesmarn
