/*
 * Times duplicate-check-plus-insert rounds in SQLite, with no facade or object layer in between.
 * BucleSqlite copies the database to a temporary folder, adds one declarant and one declaration
 * for the rows to hang from, then runs the timed loop and returns its figures. The helpers in
 * bucle share the open connection and end the process with SQLite's message when a statement fails
 * to prepare or run.
 */
#pragma once

// The floor an import is measured against: a plain SQLite loop on a copy of
// the build's working database doing only what each imported party needs,
// the duplicate query and the insert, one transaction per row, with prepared
// statements.
#include "tests/support/LineasSoporte.h"

#include "platform/automation/CreateObject.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

// The time covers the row loop alone; setup and closing are left out.
struct MedidaBucle
{
    int filas;
    double segundos;
    int repetidas;
};

namespace bucle {

inline void ejecutar(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

inline sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    return st;
}

inline void paso(sqlite3* db, sqlite3_stmt* st)
{
    int rc;
    // Rows are discarded, since the callers need only the statement's effect.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    // Makes the statement ready to run again; its bindings survive, so each round must bind every
    // parameter that changes.
    sqlite3_reset(st);
}

inline void texto(sqlite3_stmt* st, int i, const QByteArray& t)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary. Parameter
    // numbers start at 1.
    sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

} // namespace bucle

// The floor the import is measured against: per party, in one transaction,
// the duplicate query and the insert, with prepared statements.
inline MedidaBucle BucleSqlite(int partes)
{
    using namespace bucle;
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("347Mod.mdb"));
    QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing copy fails here instead of opening as a new empty
    // database.
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::exit(1);
    ejecutar(db, "PRAGMA journal_mode=WAL");
    ejecutar(db, "PRAGMA synchronous=NORMAL");
    ejecutar(db, "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('87654321X', 'EMPRESA DE PRUEBA')");
    // Read before the next INSERT, which replaces the connection's last rowid.
    const sqlite3_int64 declarante = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* alta = preparar(db, "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, 2015, 'E')");
    sqlite3_bind_int64(alta, 1, declarante);
    paso(db, alta);
    sqlite3_finalize(alta);
    const sqlite3_int64 declaracion = sqlite3_last_insert_rowid(db);

    // The range on nifo narrows the candidates by prefix and trim then settles equality: for
    // 12345678Z, a value padded with spaces still matches, while 12345678ZA is in the range but
    // fails the trim test.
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
    // Started after the statements are prepared, so their one-off cost is not measured.
    reloj.start();
    for (int i = 0; i < partes; ++i) {
        const QByteArray nif = lineas::dni(10000000 + i).toLatin1();
        const QByteArray hasta = nif + "\xff";
        const QByteArray nombre = QStringLiteral("PROVEEDOR %1").arg(i).toLatin1();
        // Takes the write lock at once, so the query and the insert run under the same lock.
        ejecutar(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(duplicado, 1, declaracion);
        texto(duplicado, 2, nif);
        texto(duplicado, 3, hasta);
        texto(duplicado, 4, QByteArrayLiteral("A"));
        if (sqlite3_step(duplicado) == SQLITE_ROW)
            ++repetidas;
        // The query may have stopped on a row; it must be reset before the next round can bind it
        // again.
        sqlite3_reset(duplicado);
        sqlite3_bind_int64(insertar, 1, declaracion);
        texto(insertar, 2, nif);
        texto(insertar, 3, nombre);
        // Parameters 4 and 5 give importe and impopeT1 the same amount: 100002 in both when i is
        // 2.
        sqlite3_bind_int64(insertar, 4, 100000 + i);
        sqlite3_bind_int64(insertar, 5, 100000 + i);
        paso(db, insertar);
        ejecutar(db, "COMMIT");
    }
    // Read before the connection closes, so closing work is not counted.
    const double segundos = reloj.nsecsElapsed() / 1e9;
    sqlite3_finalize(duplicado);
    sqlite3_finalize(insertar);
    sqlite3_close(db);
    return {partes, segundos, repetidas};
}

