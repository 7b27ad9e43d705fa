/*
 * Builds ready-made buffers for two layouts of a party, each complete on its own so that a test
 * states only the rows it changes. Both functions fill a table of names and values whose position
 * gives the row, counted from 1, and pass it to BufferDeFilas, which applies the caller's changes
 * last. Inserting or moving a table entry therefore shifts the row numbers that callers pass.
 */
#pragma once

#include "BufferDePrueba.h"

// Valid resident parties of the 500-character layouts, changed by (row, value).
namespace tesmarn::pruebas {

// A valid resident party of 2012: operations of 100.00 in four quarters.
inline BufferValores buffer2011(std::initializer_list<std::pair<int, QString>> cambios = {})
{
    // The 24 entries fill rows 1 to 24. NIF names both row 4 and row 6, so a change has to pick
    // its row by number. The four quarters of 2500 add up to the 10000 of row 11.
    const std::pair<const char*, QString> filas[] = {
        {"Modelo", QStringLiteral("347")},     {"Ejercicio", QStringLiteral("2012")},
        {"CodProv", QStringLiteral("31")},     {"NIF", QStringLiteral("B12345678")},
        {"ClaveOpe", QStringLiteral("A")},     {"NIF", QStringLiteral("12345678Z")},
        {"Nombre", QStringLiteral("EMPRESA")}, {"ClaveRep", QStringLiteral(" ")},
        {"Prov", QStringLiteral("31")},        {"Pais", QStringLiteral("  ")},
        {"ImpOpe", importe(" ", 10000)},       {"ClaveSeg", QStringLiteral(" ")},
        {"ClaveArr", QStringLiteral(" ")},     {"ImpMet", QStringLiteral("000000000000000")},
        {"ImpTra", cero},                      {"EjerMet", QStringLiteral("0000")},
        {"ImpOpe1t", importe(" ", 2500)},      {"ImpTra1t", cero},
        {"ImpOpe2t", importe(" ", 2500)},      {"ImpTra2t", cero},
        {"ImpOpe3t", importe(" ", 2500)},      {"ImpTra3t", cero},
        {"ImpOpe4t", importe(" ", 2500)},      {"ImpTra4t", cero},
    };
    // The buffer has 34 rows, so rows 25 to 34 get a value only through cambios.
    return BufferDeFilas(34, filas, cambios);
}

// A valid resident party of 2015, changed by (row, value).
inline BufferValores buffer2014(std::initializer_list<std::pair<int, QString>> cambios = {})
{
    // Rows 1 to 24 keep the order of buffer2011; rows 25 to 30 are added as blanks and a zero
    // amount. Here the first quarter, row 17, carries the whole 10000 of row 11.
    const std::pair<const char*, QString> filas[] = {
        {"Modelo", QStringLiteral("347")},       {"Ejercicio", QStringLiteral("2015")},
        {"CodProv", QStringLiteral("31")},       {"NIF", QStringLiteral("B12345678")},
        {"ClaveOpe", QStringLiteral("A")},       {"NIF", QStringLiteral("12345678Z")},
        {"Nombre", QStringLiteral("EMPRESA")},   {"ClaveRep", QStringLiteral(" ")},
        {"Prov", QStringLiteral("31")},          {"Pais", QStringLiteral("  ")},
        {"ImpOpe", importe(" ", 10000)},         {"ClaveSeg", QStringLiteral(" ")},
        {"ClaveArr", QStringLiteral(" ")},       {"ImpMet", QStringLiteral("000000000000000")},
        {"ImpTra", cero},                        {"EjerMet", QStringLiteral("0000")},
        {"ImpOpe1t", importe(" ", 10000)},       {"ImpTra1t", cero},
        {"ImpOpe2t", cero},                      {"ImpTra2t", cero},
        {"ImpOpe3t", cero},                      {"ImpTra3t", cero},
        {"ImpOpe4t", cero},                      {"ImpTra4t", cero},
        {"SigIntra", QStringLiteral("  ")},      {"NifIntra", QString(15, QLatin1Char(' '))},
        {"OpeCaja", QStringLiteral(" ")},        {"OpeInve", QStringLiteral(" ")},
        {"OpeRegm", QStringLiteral(" ")},        {"ImpOpeCaja", cero},
    };
    return BufferDeFilas(34, filas, cambios);
}

} // namespace tesmarn::pruebas
