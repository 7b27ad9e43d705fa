/*
 * Keeps the faults in the order they were added and converts them to and from a two-row array with
 * one column per fault. Reading back stops at the first Empty code, so the single column written
 * for a faultless list becomes an empty list again.
 */
#include "engine/validators/ListaErroresImportacion.h"

namespace tesmarn {

using automation::Variant;

void ListaErroresImportacion::Agregar(qint32 codigo, const Variant& valor)
{
    m_entradas.push_back({codigo, valor});
}

Variant ListaErroresImportacion::ComoVariant() const
{
    // No faults and one fault both give the bounds 0 to 0; only the cell contents tell them apart.
    const int ultima = m_entradas.empty() ? 0 : int(m_entradas.size()) - 1;
    Variant lista = Variant::array(FilaCodigo, FilaValor, 0, ultima);
    for (int i = 0; i < int(m_entradas.size()); ++i) {
        lista.at(FilaCodigo, i) = Variant(m_entradas[size_t(i)].codigo);
        lista.at(FilaValor, i) = m_entradas[size_t(i)].valor;
    }
    return lista;
}

ListaErroresImportacion ListaErroresImportacion::DesdeVariant(const Variant& lista)
{
    ListaErroresImportacion resultado;
    if (!lista.isArray() || lista.dimensions() != 2 || lista.lbound(1) != FilaCodigo || lista.ubound(1) < FilaValor)
        return resultado;
    for (int i = lista.lbound(2); i <= lista.ubound(2); ++i) {
        const Variant& codigo = lista.at(FilaCodigo, i);
        if (codigo.isEmpty())
            break;
        resultado.Agregar(codigo.toLong(), lista.at(FilaValor, i));
    }
    return resultado;
}

} // namespace tesmarn
