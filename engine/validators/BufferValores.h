#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <vector>

namespace tesmarn {

// The fields of one parsed import line: row k (from 1) holds a field's value
// and its name; row 0 and the rows after the last field set stay empty. The
// validators pick their rules by name and read some rows by position.
class BufferValores
{
public:
    // Rows 0 to `ultimaFila`, all empty.
    explicit BufferValores(int ultimaFila = 0);

    void Poner(int fila, const automation::Variant& valor, const QString& nombre);
    int UltimaFila() const { return int(m_valores.size()) - 1; }

    const automation::Variant& Valor(int fila) const;
    // The value as text: a number by its plain text form, an empty row "".
    QString Texto(int fila) const;
    const QString& Nombre(int fila) const;

    // (0 To n, 0 To 1): column 0 the value, column 1 the name.
    automation::Variant ComoVariant() const;
    // Reads that shape back (any lower bound of rows is kept as row 0).
    static BufferValores DesdeVariant(const automation::Variant& buffer);

private:
    std::vector<automation::Variant> m_valores;
    std::vector<QString> m_nombres;
};

// The text form of a buffer value: numbers without grouping or exponent.
QString TextoDeValor(const automation::Variant& valor);

} // namespace tesmarn
