#pragma once

// Lines of a generated 2015 submission file: one declarant (NIF 87654321X)
// and numbered declared parties.
#include <QString>

#include <initializer_list>
#include <utility>

// A valid DNI: the number with its check letter.
inline QString dni(int numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char(letras[numero % 23]);
}

// A 500-character line with each text at its one-based column.
inline QString columnas(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(500, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

// An amount field: sign blank and fifteen digits of cents.
inline QString importe(qint64 centimos)
{
    return QLatin1Char(' ') + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

// The declarant's line: NIF 87654321X, "EMPRESA DE PRUEBA".
inline QString lineaDeclarante()
{
    return columnas({{1, QStringLiteral("1347201548") + dni(87654321)}, {20, QStringLiteral("EMPRESA DE PRUEBA")}});
}

// The declared party numbered `i`, with its own NIF and amount.
inline QString lineaDeclarado(int i)
{
    const qint64 cantidad = 100000 + i;
    QString l = columnas({{1, QStringLiteral("2347201548") + dni(87654321) + QStringLiteral("A") + dni(10000000 + i)},
                          {30, QStringLiteral("PROVEEDOR %1").arg(i)},
                          {71, QStringLiteral("48")},
                          {76, importe(cantidad)},
                          {94, QString(15, QLatin1Char('0'))},
                          {109, importe(0)},
                          {125, QStringLiteral("0000")},
                          {129, importe(cantidad)},
                          {277, importe(0)}});
    for (int c = 145; c <= 241; c += 16)
        l.replace(c - 1, 16, importe(0));
    return l;
}
