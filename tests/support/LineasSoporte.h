// Lines of the exchanged files, built by column, for the tests and the
// benchmarks: a 2015 submission file (declarant NIF 87654321X and numbered
// declared parties), the same in the state agency's format, and
// declarants-file lines.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace lineas {

inline QString dni(int numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char(letras[numero % 23]);
}

inline QString columnas(int ancho, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(ancho, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

inline QString importe(qint64 centimos)
{
    return QLatin1Char(' ') + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

// A declarant record of a 2015 submission file.
inline QString declarante(const QString& nif = dni(87654321), const QString& nombre = QStringLiteral("EMPRESA DE PRUEBA"))
{
    return columnas(500, {{1, QStringLiteral("1347201548") + nif}, {20, nombre}});
}

// A declared-party record of a 2015 submission file.
inline QString declarado(int i, const QString& nifDeclarante = dni(87654321))
{
    const qint64 cantidad = 100000 + i;
    QString l = columnas(500, {{1, QStringLiteral("2347201548") + nifDeclarante + QStringLiteral("A") + dni(10000000 + i)},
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

// The declarant record of a 2015 file in the state agency's format.
inline QString declaranteEstatal(const QString& nif = dni(87654321),
                                 const QString& nombre = QStringLiteral("EMPRESA DE PRUEBA"))
{
    return columnas(500, {{1, QStringLiteral("13472015") + nif}, {18, nombre}});
}

// The party sheet of a 2015 state-format file: the same party as declarado(i),
// the sheet letter "D" in column 76.
inline QString declaradoEstatal(int i, const QString& nifDeclarante = dni(87654321))
{
    const qint64 cantidad = 100000 + i;
    QString l = columnas(500, {{1, QStringLiteral("23472015") + nifDeclarante},
                               {18, dni(10000000 + i)},
                               {36, QStringLiteral("PROVEEDOR %1").arg(i)},
                               {76, QStringLiteral("D")},
                               {77, QStringLiteral("48")},
                               {82, QStringLiteral("A")},
                               {83, importe(cantidad)},
                               {101, QString(15, QLatin1Char('0'))},
                               {116, importe(0)},
                               {132, QStringLiteral("0000")},
                               {136, importe(cantidad)},
                               {284, importe(0)}});
    for (int c = 152; c <= 248; c += 16)
        l.replace(c - 1, 16, importe(0));
    return l;
}

// A line of a declarants file.
inline QString ficheroDeclarantes(const QString& nif, const QString& nombre)
{
    return columnas(162, {{1, nif}, {10, nombre}, {50, QStringLiteral("CL")}, {52, QStringLiteral("MAYOR")},
                          {72, QStringLiteral("00001")}, {86, QStringLiteral("48")}, {88, QStringLiteral("BILBAO")},
                          {100, QStringLiteral("001")}});
}

inline QString escribir(const QString& ruta, const QStringList& lineas, const QByteArray& fin = "\r\n")
{
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString& l : lineas)
        f.write(l.toLatin1() + fin);
    return ruta;
}

} // namespace lineas
