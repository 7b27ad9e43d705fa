// A program layout for one shell test: a program folder with Tablas/ holding
// fresh copies of the build's databases, a home folder, and the program-wide
// paths pointed at them.
#pragma once

#include "kit/Globales.h"

#include "platform/dao/Connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

using namespace ulmora;

// One QApplication for the whole test program, never destroyed (tearing it
// down among the other statics at exit crashes inside Qt).
inline QApplication& shellmainApp()
{
    static int argc = 1;
    static char name[] = "test_shellmain";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class ShellmainLayout
{
public:
    ShellmainLayout()
    {
        shellmainApp();
        programa = dir.filePath(QStringLiteral("ulmora"));
        personal = dir.filePath(QStringLiteral("home"));
        tablas = programa + QStringLiteral("/Tablas/");
        QDir().mkpath(tablas);
        QDir().mkpath(personal);
        for (const char* db : {"347Mod.mdb", "347Lec.mdb"}) {
            const QString from = QStringLiteral(ULMORA_BUILD_DIR "/Tablas/") + QLatin1String(db);
            if (!QFile::copy(from, tablas + QLatin1String(db)))
                ADD_FAILURE() << "cannot copy " << from.toStdString();
        }
        RutaTablas = tablas;
        RutaMdbMod = tablas + QStringLiteral("347Mod.mdb");
        RutaMdbLec = tablas + QStringLiteral("347Lec.mdb");
        RutaTelematica = personal + QStringLiteral("/telematica");
        OffsetIdioma = 0;
    }
    ~ShellmainLayout() { dao::closeCachedHandles(); }

    // Runs statements on the working database without the program's cache.
    void sql(const char* statements) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbMod).constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, statements, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // The first column of the first row, as text.
    std::string valor(const QString& file, const char* query) const
    {
        sqlite3* db = nullptr;
        std::string result;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
                && sqlite3_column_text(st, 0))
                result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return result;
    }

    QTemporaryDir dir;
    QString programa;
    QString personal;
    QString tablas;
};
