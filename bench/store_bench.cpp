// Declared parties in bulk through the facade, one request each, as the
// program and the import save them; then the list, the per-key totals and
// the duplicate test on the full declaration.
#include "Almacen.h"
#include "Medidas.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using automation::Variant;

namespace {

constexpr int kTotal = 100000;
// Must not exceed kTotal, or the first split is never taken and stays 0. The ratio line further
// down has both counts and the expected 10 written into its text, so it has to change along with
// these constants.
constexpr int kPrimeros = 10000;
constexpr int kPruebasDuplicado = 1000;

// Builds the 28-slot record for party n. The values depend on n alone, which lets the duplicate
// test rebuild the number and key of a saved party.
Variant Declarado(qint32 declaracion, int n)
{
    Variant record = Variant::array(0, 27);
    // Every slot starts as an empty string and the numeric ones are then overwritten, so slots 3,
    // 10 to 12 and 22 to 26 stay empty text.
    for (int i = 0; i < 28; ++i)
        record.at(i) = QString();
    for (int i : {7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20, 27})
        record.at(i) = 0.0;
    record.at(0) = qint32(0);
    record.at(1) = declaracion;
    record.at(2) = qint32(48);
    // Padded to eight digits, so 42 gives "00000042X".
    record.at(4) = QStringLiteral("%1X").arg(n, 8, 10, QLatin1Char('0'));
    record.at(5) = QStringLiteral("PARTY %1").arg(n);
    // Cycles through A to E: 5 gives A, 7 gives C.
    record.at(6) = QString(QChar(u'A' + n % 5));
    // Replaces the zero set above with 100 to 1096; party 1000 gets 103.
    record.at(7) = double(100 + n % 997);
    record.at(21) = qint32(0);
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mdbmod = dir.path() + QStringLiteral("/347Mod.mdb");
    // The bench works on a copy in the temporary directory, so the template keeps its contents.
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Tablas/347Mod.mdb"), mdbmod)) {
        std::fprintf(stderr, "Tablas/347Mod.mdb not found beside the program\n");
        return 1;
    }

    const Variant declarante = RegistroDeclarante();
    // The declarant comes first because its code is needed to save the declaration, whose own code
    // then goes into every party.
    const qint32 coddec = Fachada("cDeclarante", mdbmod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();
    const qint32 declaracion =
        Fachada("cDeclaraciones", mdbmod).call(QStringLiteral("GuardarDeclaracion"), {qint32(2015), "E", coddec}).toLong();

    QElapsedTimer total;
    total.start();
    double primeros = 0;
    for (int n = 1; n <= kTotal; ++n) {
        // The facade object is built anew for each party, so its construction is part of the
        // measured time.
        Fachada("cDeclarado", mdbmod).call(QStringLiteral("GuardarDeclarado"), {Declarado(declaracion, n)});
        // The clock is read but not restarted, so the later total includes these first parties.
        if (n == kPrimeros)
            primeros = ms(total);
    }
    const double todos = ms(total);
    // Milliseconds times 1000 over the count: 2500 ms for 10,000 parties is 250 us each.
    std::printf("save %d parties, one request each: %.0f ms (%.1f us each)\n", kPrimeros, primeros,
                primeros * 1000 / kPrimeros);
    std::printf("save %d parties, one request each: %.0f ms (%.1f us each)\n", kTotal, todos, todos * 1000 / kTotal);
    std::printf("ratio 100,000 / 10,000: %.2f (linear = 10)\n", todos / primeros);

    QElapsedTimer t;
    t.start();
    const Variant lista = Fachada("cDeclarado", mdbmod).call(QStringLiteral("ObtenerDeclarados"), {declaracion});
    std::printf("list %d parties (ObtenerDeclarados): %.0f ms, rows %d\n", kTotal, ms(t), lista.ubound(2));

    t.restart();
    const Variant completa = Fachada("cDeclarado", mdbmod).call(QStringLiteral("ObtenerDeclaradosOpe"), {declaracion});
    std::printf("list all columns (ObtenerDeclaradosOpe): %.0f ms, rows %d\n", ms(t), completa.ubound(2));

    t.restart();
    const Variant totales = Fachada("cDeclaraciones", mdbmod).call(QStringLiteral("ObtenerTotalDeclarados"), {declaracion});
    std::printf("totals per key (ObtenerTotalDeclarados): %.1f ms, keys %d\n", ms(t), totales.ubound(2));

    t.restart();
    const Variant declaraciones = Fachada("cDeclaraciones", mdbmod).call(QStringLiteral("ObtenerDeclaraciones"), {coddec});
    std::printf("declaration list with counts (ObtenerDeclaraciones): %.1f ms, parties %s\n", ms(t),
                qPrintable(declaraciones.at(3, 1).toString()));

    t.restart();
    int repetidos = 0;
    for (int i = 0; i < kPruebasDuplicado; ++i) {
        // Steps of 97 spread the probes over the table: 1, 98, 195 and so on up to 96904. None
        // repeats, and each falls within the saved range.
        const int n = 1 + (i * 97) % kTotal;
        const Variant nif = QStringLiteral("%1X").arg(n, 8, 10, QLatin1Char('0'));
        const bool repetido = Fachada("cDeclarado", mdbmod)
                                  .call(QStringLiteral("DeclaradosCoincidentes"),
                                        {QString::number(declaracion), nif, QString(QChar(u'A' + n % 5)), "", "", "",
                                         qint32(0), qint32(0), "", "", ""})
                                  .toBool();
        repetidos += repetido ? 1 : 0;
    }
    const double duplicados = ms(t);
    std::printf("duplicate test x%d: %.0f ms (%.1f us each), found %d\n", kPruebasDuplicado, duplicados,
                duplicados * 1000 / kPruebasDuplicado, repetidos);

    t.restart();
    // Comes last because the measurements above need the declaration in place.
    Fachada("cDeclaraciones", mdbmod).call(QStringLiteral("EliminarDeclaracion"), {declaracion});
    std::printf("delete the declaration with its %d parties: %.0f ms\n", kTotal, ms(t));
    // Runs before the return, when the temporary directory is removed, so that cached handles do
    // not keep the database open during its deletion.
    dao::closeCachedHandles();
    return 0;
}
