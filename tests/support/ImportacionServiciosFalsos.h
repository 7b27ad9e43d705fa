/*
 * Gives import validation tests fixed answers in place of real lookups. The checks and catalogue
 * lookups answer from public sets, and the duplicate check from a flag, so a test sets these
 * before it runs the validator. The identity and duplicate checks count their calls, which lets a
 * test assert that one was skipped. Pares then flattens the resulting error list for comparison
 * with a ListaEsperada.
 */
#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ServiciosValidacion.h"

#include <QSet>
#include <QString>

#include <utility>
#include <vector>

// Stand-in for the validators' lookups: a small catalogue, an identity check
// that refuses a few known numbers, and a switchable duplicate answer.
struct ServiciosFalsos : tesmarn::ServiciosValidacion
{
    QSet<QString> nifsErroneos{QStringLiteral("12345678A"), QStringLiteral("X")};
    QSet<QString> ivaErroneos{QStringLiteral("FR000")};
    QSet<QString> provincias{QStringLiteral("01"), QStringLiteral("20"), QStringLiteral("31"), QStringLiteral("48")};
    QSet<QString> vias{QStringLiteral("CL"), QStringLiteral("AV")};
    QSet<qint32> paises{958, 724, 250};
    bool duplicado = false;
    int nifConsultados = 0;
    int ivaConsultados = 0;
    int duplicadosConsultados = 0;
    tesmarn::DatosCoincidencia ultimaCoincidencia;

    bool ValidaNifCif(const QString& nif, bool) override
    {
        ++nifConsultados;
        // An empty number is refused although the set does not hold it; ValidarForeignNIf has no
        // such rule, so an empty one passes there.
        return !nif.isEmpty() && !nifsErroneos.contains(nif);
    }
    bool ValidarForeignNIf(const QString& nif, const QString&) override
    {
        ++ivaConsultados;
        return !ivaErroneos.contains(nif);
    }
    QString ObtenerNombreProvincia(const QString& codigo) override
    {
        // An unknown code gives a null string, a known one its own name: "48" gives "PROVINCIA
        // 48", "02" nothing.
        return provincias.contains(codigo) ? QStringLiteral("PROVINCIA ") + codigo : QString();
    }
    QString ObtenerDescriVia(const QString& codigo) override
    {
        return vias.contains(codigo) ? QStringLiteral("VIA") : QString();
    }
    QString ObtenerDesPais(qint32 codigo) override
    {
        return paises.contains(codigo) ? QStringLiteral("PAIS") : QString();
    }
    bool DeclaradosCoincidentes(const tesmarn::DatosCoincidencia& d) override
    {
        ++duplicadosConsultados;
        // Each call overwrites the last, so only the latest query can be inspected.
        ultimaCoincidencia = d;
        return duplicado;
    }
};

// A list as (code, value text) pairs, for comparisons in tests.
inline std::vector<std::pair<int, QString>> Pares(const tesmarn::ListaErroresImportacion& lista)
{
    // List order is kept, so comparing the vectors checks the order of the errors too.
    std::vector<std::pair<int, QString>> pares;
    for (const auto& e : lista.Entradas())
        pares.emplace_back(e.codigo, tesmarn::TextoDeValor(e.valor));
    return pares;
}

using ListaEsperada = std::vector<std::pair<int, QString>>;

// Prints QString inside gtest messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
