// Import benchmark: a generated 2015 submission file of one declarant and N
// declared parties imported line by line through the library, as the
// program does (one cImpExp per line, the state carried between lines), each
// line validated, duplicate test included, and stored in its own transaction.
// Beside it, in the same run, the floor: a plain SQLite loop on a copy of the
// same database doing only the duplicate query and the insert of each party,
// one transaction per row.
//
//   bench_import_bench [N ...]     (default: 10000 100000)
#include "platform/automation/CreateObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using automation::Variant;

namespace {

QString dni(int numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char(letras[numero % 23]);
}

QString columnas(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(500, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

QString importe(qint64 centimos)
{
    return QLatin1Char(' ') + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

QString lineaDeclarado(int i)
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

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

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

    QString declaracion = QStringLiteral("0");
    quint8 resultado = 0;
    bool convertir = false;
    bool rechazar = false;
    int rechazadas = 0;

    QElapsedTimer reloj;
    reloj.start();
    for (int i = -1; i < partes; ++i) {
        // Lines are made as they are read, so the file is never held whole.
        const QString linea = i < 0 ? columnas({{1, QStringLiteral("1347201548") + dni(87654321)},
                                                {20, QStringLiteral("EMPRESA DE PRUEBA")}})
                                    : lineaDeclarado(i);
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cImpExp"));
        o.put(QStringLiteral("mdbmod"), mod);
        o.put(QStringLiteral("mdblec"), lec);
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(resultado));
        o.put(QStringLiteral("Convertir"), convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), rechazar);
        automation::Arguments args{Variant(linea), Variant(), Variant(false), Variant(QStringLiteral("bench.txt"))};
        o.call(QStringLiteral("importSpte"), args);
        declaracion = o.get(QStringLiteral("Declaracion")).toString();
        resultado = o.get(QStringLiteral("Resultado")).toByte();
        convertir = o.get(QStringLiteral("Convertir")).toBool();
        rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        if (resultado != 0)
            ++rechazadas;
    }
    return {partes + 1, reloj.nsecsElapsed() / 1e9, rechazadas};
}

void ejecutar(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    return st;
}

void paso(sqlite3* db, sqlite3_stmt* st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(st);
}

void texto(sqlite3_stmt* st, int i, const QByteArray& t)
{
    sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// The floor the import is measured against: per party, in one transaction,
// the duplicate query and the insert, with prepared statements.
Medida bucleSqlite(int partes)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("347Mod.mdb"));
    QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::exit(1);
    ejecutar(db, "PRAGMA journal_mode=WAL");
    ejecutar(db, "PRAGMA synchronous=NORMAL");
    ejecutar(db, "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('87654321X', 'EMPRESA DE PRUEBA')");
    const sqlite3_int64 declarante = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* alta = preparar(db, "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, 2015, 'E')");
    sqlite3_bind_int64(alta, 1, declarante);
    paso(db, alta);
    sqlite3_finalize(alta);
    const sqlite3_int64 declaracion = sqlite3_last_insert_rowid(db);

    sqlite3_stmt* duplicado = preparar(
        db, "SELECT codope FROM tOperadores WHERE coddeclar = ?1 AND nifo >= ?2 AND nifo < ?3 AND trim(nifo) = ?2"
            " AND claveopo = ?4 AND trim(opearr) = '' AND trim(opeseg) = '' AND trim(claverep) = ''"
            " AND ejerimpmet = 0 AND trim(opeivacaja) = '' AND trim(opeinvsujpas) = '' AND trim(operegposadu) = ''"
            " LIMIT 1");
    sqlite3_stmt* insertar = preparar(
        db, "INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm,"
            " claverep, opeseg, opearr, impopeT1, impopeT2, impopeT3, impopeT4, impmobT1, impmobT2, impmobT3,"
            " impmobT4, ejerimpmet, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu,"
            " impanudevopecaj) VALUES (?, 48, '', ?, ?, 'A', ?, 0, 0, ' ', ' ', ' ', ?, 0, 0, 0, 0, 0, 0, 0, 0,"
            " ' ', ' ', ' ', ' ', ' ', 0)");
    int repetidas = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < partes; ++i) {
        const QByteArray nif = dni(10000000 + i).toLatin1();
        const QByteArray hasta = nif + "\xff";
        const QByteArray nombre = QStringLiteral("PROVEEDOR %1").arg(i).toLatin1();
        ejecutar(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(duplicado, 1, declaracion);
        texto(duplicado, 2, nif);
        texto(duplicado, 3, hasta);
        texto(duplicado, 4, QByteArrayLiteral("A"));
        if (sqlite3_step(duplicado) == SQLITE_ROW)
            ++repetidas;
        sqlite3_reset(duplicado);
        sqlite3_bind_int64(insertar, 1, declaracion);
        texto(insertar, 2, nif);
        texto(insertar, 3, nombre);
        sqlite3_bind_int64(insertar, 4, 100000 + i);
        sqlite3_bind_int64(insertar, 5, 100000 + i);
        paso(db, insertar);
        ejecutar(db, "COMMIT");
    }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    sqlite3_finalize(duplicado);
    sqlite3_finalize(insertar);
    sqlite3_close(db);
    return {partes, segundos, repetidas};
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
        const Medida crudo = bucleSqlite(n);
        std::printf("%7d rows   %8.2f s  %9.0f rows/s   raw SQLite loop (duplicate query + insert, one transaction"
                    " per row); the import runs at %.0f%% of it\n",
                    crudo.lineas, crudo.segundos, crudo.lineas / crudo.segundos,
                    100.0 * (m.lineas / m.segundos) / (crudo.lineas / crudo.segundos));
        std::fflush(stdout);
    }
    if (medidas.size() >= 2)
        std::printf("time for %d lines / time for %d lines: %.2f (x%.0f lines)\n", medidas.back().lineas,
                    medidas.front().lineas, medidas.back().segundos / medidas.front().segundos,
                    double(medidas.back().lineas) / medidas.front().lineas);
    return 0;
}
