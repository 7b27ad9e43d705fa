/*
 * Stores the fields of an import line in two parallel vectors, values and names, that share the
 * row index. Poner grows both together, and the readers answer with an empty value outside the
 * stored rows instead of failing. ComoVariant and DesdeVariant carry the same rows to and from a
 * two-column array, and TextoDeValor gives the text that checks work on.
 */
#include "engine/validators/BufferValores.h"

#include "platform/text/NumberFormat.h"

namespace tesmarn {

using automation::Variant;

// A negative last row counts as 0, so row 0 exists in every new buffer. A last row of 3 makes four
// rows.
BufferValores::BufferValores(int ultimaFila)
    : m_valores(size_t(std::max(ultimaFila, 0) + 1)), m_nombres(size_t(std::max(ultimaFila, 0) + 1))
{
}

void BufferValores::Poner(int fila, const Variant& valor, const QString& nombre)
{
    // A negative row is ignored without an error.
    if (fila < 0)
        return;
    if (fila > UltimaFila()) {
        // Both vectors must keep the same size, since UltimaFila looks only at the values yet also
        // bounds the names.
        m_valores.resize(size_t(fila) + 1);
        m_nombres.resize(size_t(fila) + 1);
    }
    m_valores[size_t(fila)] = valor;
    m_nombres[size_t(fila)] = nombre;
}

const Variant& BufferValores::Valor(int fila) const
{
    // Static, so that the returned reference outlives the call. A reference to a stored row lasts
    // only until Poner grows the buffer.
    static const Variant vacio;
    if (fila < 0 || fila > UltimaFila())
        return vacio;
    return m_valores[size_t(fila)];
}

QString BufferValores::Texto(int fila) const
{
    return TextoDeValor(Valor(fila));
}

const QString& BufferValores::Nombre(int fila) const
{
    static const QString vacio;
    if (fila < 0 || fila > UltimaFila())
        return vacio;
    return m_nombres[size_t(fila)];
}

Variant BufferValores::ComoVariant() const
{
    Variant buffer = Variant::array(0, UltimaFila(), 0, 1);
    for (int fila = 0; fila <= UltimaFila(); ++fila) {
        buffer.at(fila, 0) = m_valores[size_t(fila)];
        // An unnamed row leaves column 1 unset; DesdeVariant reads it back as an empty name.
        if (!m_nombres[size_t(fila)].isEmpty())
            buffer.at(fila, 1) = Variant(m_nombres[size_t(fila)]);
    }
    return buffer;
}

BufferValores BufferValores::DesdeVariant(const Variant& buffer)
{
    // Anything but a two-dimensional array with at least two columns gives a buffer with just the
    // empty row 0.
    if (!buffer.isArray() || buffer.dimensions() != 2 || buffer.ubound(2) < buffer.lbound(2) + 1)
        return BufferValores();
    const int primera = buffer.lbound(1);
    // Rows are shifted to start at 0: source rows 1 to 5 become 0 to 4.
    BufferValores resultado(buffer.ubound(1) - primera);
    const int columna = buffer.lbound(2);
    for (int i = primera; i <= buffer.ubound(1); ++i) {
        const Variant& nombre = buffer.at(i, columna + 1);
        resultado.Poner(i - primera, buffer.at(i, columna),
                        nombre.isEmpty() || nombre.isNull() || nombre.isArray() ? QString() : nombre.toString());
    }
    return resultado;
}

QString TextoDeValor(const Variant& valor)
{
    // Values without a text form give "". Booleans and dates are kept away from the default
    // branch, which would turn them into plain numbers.
    switch (valor.type()) {
    case automation::VarType::Empty:
    case automation::VarType::Null:
    case automation::VarType::Array:
        return QString();
    case automation::VarType::String:
        return valor.toString();
    case automation::VarType::Boolean:
    case automation::VarType::Date:
        return valor.toString();
    default:
        return text::numberText(valor.toDouble());
    }
}

} // namespace tesmarn
