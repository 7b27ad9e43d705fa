// Recording memory: the submission file of one declarant whose declaration
// has N declared parties and N/10 leases, written by the program's record
// run. Each size runs in a fresh process of its own, so that each peak
// resident figure belongs to that size alone; the recording holds no more
// for 100,000 parties than for 10,000 when the run writes as it reads.
//
//   bench_recording_bench [N ...]     (default: 10000 100000)
#include "Medidas.h"
#include "tests/support/LineasSoporte.h"

#include "kit/Globales.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using automation::Variant;
using namespace ulmora;

namespace {

// Used both for the TDeclaraciones row and for run.Ejercicio, so the run asks for the same year
// the fixture was stored under.
constexpr qint32 Ejercicio = 2015;

// Fills the database at ruta and returns the id of the declarant, not of the declaration, because
// the run is given declarant keys. The rows are chained by generated ids: the declaration carries
// the declarant's id, and parties and leases carry the declaration's.
qint32 declaracionCon(const QString& ruta, int partes)
{
    dao::Database db = dao::Database::open(ruta);
    // One transaction spans all the inserts, so a large fixture is not committed row by row;
    // nothing is committed until the call at the end.
    dao::Transaction t(db);
    db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, cod, codpostald, "
                              "municipiod, prefijod, telefonod) VALUES (?, 'EMPRESA', 'CL', 'MAYOR', 1, 48, 5, 'BILBAO', "
                              "94, '4123456')"),
               {lineas::dni(10000000)});
    // Must be read before the next insert, which would replace the last id.
    const qint32 dte = qint32(db.lastInsertId());
    db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"),
               {dte, Ejercicio});
    const qint32 dcion = qint32(db.lastInsertId());
    // Numbers start one above the declarant's own 10000000. The amount is bound twice, as importe
    // and as impopet1, with the other three impopet columns at 0: party 0 gets 300000 in both,
    // party 9999 gets 309999.
    for (int i = 0; i < partes; ++i) {
        const qint32 importe = 300000 + i;
        db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, "
                                  "impmet, impinm, claverep, opeseg, opearr, ejerimpmet, impopet1, impopet2, impopet3, "
                                  "impopet4, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, "
                                  "impanudevopecaj) VALUES (?, 48, ' ', ?, ?, 'A', ?, 0, 0, ' ', ' ', ' ', 0, ?, 0, 0, 0, "
                                  "' ', ' ', ' ', ' ', ' ', 0)"),
                   {dcion, lineas::dni(10000000 + i + 1), QStringLiteral("CLIENTE NUMERO %1").arg(i), importe, importe});
    }
    // Integer division: 10000 parties give 1000 leases, 15 give one, and fewer than 10 give none.
    // Lessees reuse the numbers of the first parties.
    for (int i = 0; i < partes / 10; ++i)
        db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, provi, paiso, nifa, razon, importe, "
                                  "municipioa, refcat, viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa, prova) "
                                  "VALUES (?, 48, '', ?, ?, ?, 'BILBAO', '', 'CL', 'MAYOR', 1, '', '', '', 48)"),
                   {dcion, lineas::dni(10000000 + i + 1), QStringLiteral("INQUILINO %1").arg(i), 100000 + i});
    t.commit();
    return dte;
}

// One size in this process: prints parties, seconds, file size and peak memory.
int grabar(int partes)
{
    // Holds the database copy and the recorded file, and deletes both when the function returns,
    // so the file size has to be read before then.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("347Mod.mdb"));
    QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta);
    // QFile::copy carries the template's permissions over, so a read-only template would otherwise
    // give a copy that refuses the inserts.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    RutaTelematica = dir.path();
    RutaMdbLec = automation::programFolder() + QStringLiteral("/Tablas/347Lec.mdb");
    RutaMdbMod = ruta;
    Variant claves = Variant::array(0, 0);
    claves.at(0) = Variant(declaracionCon(ruta, partes));
    // Taken after the fixture is built, since the inserts raise the peak too. A peak never falls,
    // so equal figures before and after mean the run needed no more than the filling did.
    const long antes = picoMemoriaKb();

    auto& run = cImprGrabar::instancia();
    run.Ejercicio = Ejercicio;
    run.Moneda = QStringLiteral("E");
    run.IndCol = 0;
    run.vBufferDeclarantes = claves;
    cSelFichero::instancia().RutaFichero = dir.filePath(QStringLiteral("347_OP15.txt"));
    QElapsedTimer reloj;
    reloj.start();
    const bool completo = run.GrabarDeclaraciones();
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    std::printf("%7d parties  %s  %10lld bytes  %6.2f s  peak memory %ld KB (%ld KB before the run)\n", partes,
                completo ? "complete  " : "INCOMPLETE", static_cast<long long>(QFile(cSelFichero::instancia().RutaFichero).size()),
                segundos, picoMemoriaKb(), antes);
    return completo ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is built, which reads the variable to choose its platform
    // plugin. A value already set is kept, and child processes inherit the result.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments().mid(1);
    try {
        // The child's mode: exactly "--una" and one size. Its return value becomes the exit code
        // the parent collects.
        if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--una"))
            return grabar(argumentos[1].toInt());
    } catch (const std::exception& err) { // the library's errors included
        std::fprintf(stderr, "%s\n", err.what());
        return 1;
    }
    if (argumentos.isEmpty())
        argumentos = {QStringLiteral("10000"), QStringLiteral("100000")};
    int resultado = 0;
    for (const QString& n : argumentos) {
        // Children run one after another, each awaited without a time limit, and print straight to
        // this process's output. Their exit codes are combined with OR, so one incomplete size
        // makes the whole bench return nonzero.
        QProcess hijo;
        hijo.setProcessChannelMode(QProcess::ForwardedChannels);
        hijo.start(app.applicationFilePath(), {QStringLiteral("--una"), n});
        hijo.waitForFinished(-1);
        std::fflush(stdout);
        resultado |= hijo.exitCode();
    }
    return resultado;
}
