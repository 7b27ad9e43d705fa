#pragma once

#include "engine/validators/BufferValores.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tesmarn::pruebas {

// A buffer of `ultimaFila` rows holding `filas` from row 1, then each
// (row, value) of `cambios` put over the row under its name.
template <std::size_t N>
BufferValores BufferDeFilas(int ultimaFila, const std::pair<const char*, QString> (&filas)[N],
                            std::initializer_list<std::pair<int, QString>> cambios)
{
    BufferValores b(ultimaFila);
    int fila = 1;
    for (const auto& [nombre, valor] : filas)
        b.Poner(fila++, valor, QString::fromLatin1(nombre));
    for (const auto& [f, valor] : cambios)
        b.Poner(f, valor, b.Nombre(f));
    return b;
}

// A 16-character signed amount: the sign, then 15 digits of hundredths.
inline QString importe(const char* signo, qint64 centimos)
{
    return QString::fromLatin1(signo) + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

inline const QString cero = QStringLiteral(" 000000000000000");

} // namespace tesmarn::pruebas
