// libFuzzer target for the import facade on a real temporary working
// database: the catalogue lookups, the identity checks, the duplicate test
// and the store all run. An input is a file of lines; a first line "E" reads
// it as a state agency file, "D" as a declarants file, "O" puts its parties
// and leases into a stored declaration. Every input runs inside a
// transaction that is rolled back, so each one starts from the same data.
// Built and run by scripts/fuzz.sh; not part of the CMake tests.
#include "engine/cImpExp.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using automation::Variant;
using tesmarn::cImpExp;

namespace {

constexpr int kLineasPorEntrada = 8;

struct Bases
{
    QTemporaryDir dir;
    QString mod;
    QString lec;
    QHash<QByteArray, qint32> declaraciones; // stored declaration by year
    dao::Database db; // held, so that the facade's requests share its handle
};

Bases* g_bases = nullptr;

void crear(const QString& ruta, const char* script)
{
    QFile sql(QStringLiteral(ULMORA_SOURCE_DIR "/resources/sql/") + QLatin1String(script));
    if (!sql.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", script);
        std::abort();
    }
    sqlite3* db = nullptr;
    char* error = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, sql.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot build %s: %s\n", script, error ? error : "");
        std::abort();
    }
    sqlite3_close(db);
}

void preparar(cImpExp& o, qint32 declaracion)
{
    o.mdbmod = g_bases->mod;
    o.mdblec = g_bases->lec;
    o.EjercicioMax = 2017;
    o.EjercicioMin = 1996;
    o.Declaracion = declaracion;
}

// One line as the import screens hand it over, the state carried on.
void importar(cImpExp& o, char modo, QString linea)
{
    Variant valores;
    Variant errores;
    switch (modo) {
    case 'D': o.importDte(linea, valores, errores); break;
    case 'O': o.importOpeArr(linea, valores, errores, false, 2); break;
    default: o.importSpte(linea, errores, modo == 'E'); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_bases = new Bases;
    // The fuzzer ends the process with exit(): the temporary databases and
    // their folder go then, not left in the temporary folder.
    std::atexit([] { delete g_bases; });
    g_bases->mod = g_bases->dir.filePath(QStringLiteral("347Mod.mdb"));
    g_bases->lec = g_bases->dir.filePath(QStringLiteral("347Lec.mdb"));
    crear(g_bases->mod, "347Mod.sql");
    crear(g_bases->lec, "347Lec.sql");
    g_bases->db = dao::Database::open(g_bases->mod);
    // A stored declarant with a declaration of a year of each generation,
    // for the "O" inputs.
    g_bases->db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('A48000001', 'DECLARANTE')"));
    const qint32 declarante = qint32(g_bases->db.lastInsertId());
    for (qint32 ejercicio : {2005, 2009, 2012, 2016}) {
        g_bases->db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"),
                            {declarante, ejercicio});
        g_bases->declaraciones.insert(QByteArray::number(ejercicio), qint32(g_bases->db.lastInsertId()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> lineas = bytes.split('\n');
    char modo = 'S';
    if (!lineas.isEmpty() && lineas.first().size() == 1 && QByteArrayView("EDO").contains(lineas.first().at(0))) {
        modo = lineas.first().at(0);
        lineas.removeFirst();
    }
    dao::Transaction deshacer(g_bases->db);
    cImpExp o;
    // "O": the stored declaration of the first line's year, or of 2016.
    const QByteArray ejercicio = lineas.isEmpty() ? QByteArray() : lineas.first().mid(4, 4);
    preparar(o, modo == 'O' ? g_bases->declaraciones.value(ejercicio, g_bases->declaraciones.value("2016")) : 0);
    int n = 0;
    for (QByteArray& linea : lineas) {
        if (++n > kLineasPorEntrada)
            break;
        if (linea.endsWith('\r'))
            linea.chop(1);
        try {
            // The import screens read the files as Windows-1252, upper-cased.
            importar(o, modo, text::decodeWindows1252(linea).toUpper());
        } catch (const automation::Error& e) {
            // A line the facade checked and then could not store is a fault.
            std::fprintf(stderr, "import error %d: %s\n", e.number(), qPrintable(e.description()));
            std::abort();
        }
    }
    if (std::getenv("FUZZ_VERBOSE")) {
        std::fprintf(stderr, "stored: %d declarants, %d declarations, %d parties, %d leases\n",
                     int(g_bases->db.scalar(QStringLiteral("SELECT count(*) FROM TDeclarante")).toLong()),
                     int(g_bases->db.scalar(QStringLiteral("SELECT count(*) FROM TDeclaraciones")).toLong()),
                     int(g_bases->db.scalar(QStringLiteral("SELECT count(*) FROM tOperadores")).toLong()),
                     int(g_bases->db.scalar(QStringLiteral("SELECT count(*) FROM TArrendamientos")).toLong()));
    }
    // `deshacer` rolls every stored line back.
    return 0;
}
