// Import benchmark: a generated 2015 submission file of one declarant and N
// declared parties imported line by line through the library, as the
// program does (one cImpExp per line, the state carried between lines), each
// line validated, duplicate test included, and stored in its own transaction.
// Beside it, in the same run, the floor: a plain SQLite loop on a copy of the
// same database doing only the duplicate query and the insert of each party,
// one transaction per row.
//
//   bench_import_bench [N ...]     (default: 10000 100000)
#include "BucleSqlite.h"
#include "ImportadorLineas.h"
#include "tests/support/LineasSoporte.h"
#include "Medidas.h"

#include "platform/automation/CreateObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>


#include <cstdio>
#include <vector>

namespace {

struct Medida
{
    int lineas;
    double segundos;
    int rechazadas;
};

Medida importar(int partes)
{
    QTemporaryDir dir;
    const QString tablas = automation::programFolder() + QStringLiteral("/Tablas/");
    for (const char* nombre : {"347Mod.mdb", "347Lec.mdb"})
        QFile::copy(tablas + QLatin1String(nombre), dir.filePath(QLatin1String(nombre)));
    const QString mod = dir.filePath(QStringLiteral("347Mod.mdb"));
    const QString lec = dir.filePath(QStringLiteral("347Lec.mdb"));

    ImportadorLineas importador(mod, lec, QStringLiteral("bench.txt"));
    int rechazadas = 0;

    QElapsedTimer reloj;
    reloj.start();
    for (int i = -1; i < partes; ++i) {
        // Lines are made as they are read, so the file is never held whole.
        const QString linea = i < 0 ? lineas::declarante() : lineas::declarado(i);
        if (importador.importar(linea) != 0)
            ++rechazadas;
    }
    return {partes + 1, reloj.nsecsElapsed() / 1e9, rechazadas};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> tamanos;
    for (const QString& a : app.arguments().mid(1))
        tamanos.push_back(a.toInt());
    if (tamanos.empty())
        tamanos = {10000, 100000};

    std::vector<Medida> medidas;
    for (int n : tamanos) {
        const Medida m = importar(n);
        medidas.push_back(m);
        std::printf("%7d lines  %8.2f s  %9.0f lines/s  rejected %d  peak memory %ld KB\n", m.lineas, m.segundos,
                    m.lineas / m.segundos, m.rechazadas, picoMemoriaKb());
        const MedidaBucle crudo = BucleSqlite(n);
        std::printf("%7d rows   %8.2f s  %9.0f rows/s   raw SQLite loop (duplicate query + insert, one transaction"
                    " per row); the import runs at %.0f%% of it\n",
                    crudo.filas, crudo.segundos, crudo.filas / crudo.segundos,
                    100.0 * (m.lineas / m.segundos) / (crudo.filas / crudo.segundos));
        std::fflush(stdout);
    }
    if (medidas.size() >= 2)
        std::printf("time for %d lines / time for %d lines: %.2f (x%.0f lines)\n", medidas.back().lineas,
                    medidas.front().lineas, medidas.back().segundos / medidas.front().segundos,
                    double(medidas.back().lineas) / medidas.front().lineas);
    return 0;
}
