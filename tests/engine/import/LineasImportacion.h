#pragma once

#include "engine/layouts/DisenoRegistro.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

// Lines of imported files built by column, for the import tests.
inline QString LineaColumnas(int longitud, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(longitud, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

inline QString Importe16(qint64 centimos, const char* signo = " ")
{
    return QString::fromLatin1(signo) + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

// A declarant record of a 500-character submission file.
inline QString LineaDeclarante(const QString& ejercicio, const QString& nif, const QString& nombre)
{
    return LineaColumnas(500, {{1, QStringLiteral("1347") + ejercicio + QStringLiteral("48") + nif}, {20, nombre}});
}

// A valid declared party of 2014 and later: key A, province 48, operations
// of `importe` hundredths all in the first quarter.
inline QString LineaDeclarado2014(const QString& ejercicio, const QString& nif, qint64 importe = 10000)
{
    QString l = LineaColumnas(500, {{1, QStringLiteral("2347") + ejercicio + QStringLiteral("4887654321XA") + nif},
                                    {30, QStringLiteral("PROVEEDOR SL")},
                                    {71, QStringLiteral("48")},
                                    {76, Importe16(importe)},
                                    {94, QString(15, QLatin1Char('0'))},
                                    {109, Importe16(0)},
                                    {125, QStringLiteral("0000")},
                                    {129, Importe16(importe)},
                                    {277, Importe16(0)}});
    for (int columna = 145; columna <= 241; columna += 16)
        l.replace(columna - 1, 16, Importe16(0));
    return l;
}

// A line of a layout, field by field: the values given (a literal's too),
// zero-filled on the left in numbers (a blank sign before a signed amount),
// filled on the right in texts with the field's fill; the fields not given
// are zeros, blanks or their literal.
inline QString LineaDeDiseno(const tesmarn::DisenoRegistro& diseno,
                             const std::map<std::string_view, QString>& valores)
{
    using tesmarn::FormaCampo;
    QString linea;
    for (const tesmarn::CampoRegistro& c : diseno.campos) {
        const auto v = valores.find(c.nombre);
        const QString valor = v == valores.end() ? QString() : v->second;
        switch (c.forma) {
        case FormaCampo::Literal:
            linea += v == valores.end() ? QString::fromLatin1(c.literal.data(), qsizetype(c.literal.size())) : valor;
            break;
        case FormaCampo::Texto:
        case FormaCampo::Blancos: linea += valor.leftJustified(c.ancho, QLatin1Char(c.relleno)); break;
        case FormaCampo::Digitos:
        case FormaCampo::Importe: linea += valor.rightJustified(c.ancho, QLatin1Char('0')); break;
        case FormaCampo::ImporteSigno:
            linea += QLatin1Char(' ') + valor.rightJustified(c.ancho - 1, QLatin1Char('0'));
            break;
        }
    }
    return linea;
}
