/*
 * Forks off a second process that runs the SQL through its own SQLite handle, waits for its word
 * that the script is done, then kills it with the database still open. The last step checks that
 * the expected companion file really stayed behind.
 */
#include "support/EscritorMatado.h"

#include "support/OtroPrograma.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

void MatarEscritor(const QString& ruta, RestoDelEscritor resto, const char* sql)
{
    const bool log = resto == RestoDelEscritor::Log;
    // The journal's change fills more pages than the cache holds, so that
    // part of it reaches the file before the end.
    const std::string guion = log ? std::string("PRAGMA journal_mode = WAL; ") + sql
                                  : std::string("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; ") + sql
                                        + "; CREATE TABLE relleno_del_escritor AS WITH RECURSIVE n(i) AS (SELECT 1 "
                                          "UNION ALL SELECT i + 1 FROM n WHERE i < 64) SELECT randomblob(2000) AS x "
                                          "FROM n;";
    OtroPrograma escritor([&](OtroPrograma::Canal& canal) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(ruta).constData(), &db);
        // Closing the handle would otherwise copy the log into the database and delete it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        canal.decir(sqlite3_exec(db, guion.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? "escrito" : "fallido");
        // Nobody sends this word, so the child stays here, its journal transaction uncommitted,
        // until it is killed.
        canal.esperar("nunca");
    });
    ASSERT_TRUE(escritor.esperar("escrito")) << guion;
    escritor.matar();
    const QString companero = ruta + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
    // A missing file has size 0 too, so absent and empty companions both fail.
    ASSERT_GT(QFileInfo(companero).size(), 0) << companero.toStdString();
}
