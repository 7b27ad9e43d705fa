#include "DeclaradosFixture.h"

#include "kit/Globales.h"
#include "parties/frmDeclarados_347.h"
#include "shell/Arranque.h"

#include "platform/drellwick/gui/SafeDatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace ulmora;

namespace {

class ArchivoDanado : public DeclaradosFixture
{
protected:
    // Runs `sql` on the working database with no handle of the program open
    // on it, and answers the first column of its first row.
    qint64 Ejecutar(const char* sql)
    {
        drellwick::closeAllDatabaseHandles();
        sqlite3* db = nullptr;
        qint64 valor = -1;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(RutaMdbMod).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        const char* resto = sql;
        while (*resto && sqlite3_prepare_v2(db, resto, -1, &st, &resto) == SQLITE_OK && st) {
            if (sqlite3_step(st) == SQLITE_ROW)
                valor = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return valor;
    }
};

// A working file larger than the start reads whole, with a damaged page the
// start did not read: the party screen meets it as it loads, and the user is
// told which file cannot be read and what to do, as the start tells it, in
// the program's language; never the error report.
TEST_F(ArchivoDanado, ADamagedPageMetLaterIsNamedWithTheStartsAdvice)
{
    PartidaValida();
    Guardar();
    Ejecutar("CREATE TABLE relleno (x); "
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
             "INSERT INTO relleno SELECT randomblob(4000) FROM n;");
    ASSERT_GT(QFileInfo(RutaMdbMod).size(), 32 * 1024 * 1024);
    const qint64 pagina = Ejecutar("SELECT rootpage FROM sqlite_master WHERE name = 'tOperadores'");
    const qint64 tamano = Ejecutar("PRAGMA page_size");
    ASSERT_GT(pagina, 1);
    // Nothing of it in a log, where the page written below would not be read.
    ASSERT_EQ(QFileInfo(RutaMdbMod + QStringLiteral("-wal")).size(), 0);
    {
        QFile f(RutaMdbMod);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * tamano));
        f.write(QByteArray(64, '\xff'));
    }
    // The start lets it through: it looks only for the tables of a file so
    // large.
    ASSERT_TRUE(General::FalloDeBasesDeDatos(RutaMdbMod, RutaMdbLec, 0).isEmpty());

    struct Caso
    {
        int offset;
        const char* consejo;
    };
    for (const Caso& c : {Caso{0, "una copia de seguridad"}, Caso{10000, "segurtasun kopia bat"}}) {
        SCOPED_TRACE(c.offset);
        OffsetIdioma = c.offset;
        modales->mensajes.clear();
        modales->ventanas.clear();
        auto pantalla = std::make_unique<frmDeclarados_347>();
        EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
        ASSERT_EQ(modales->mensajes.size(), 1) << modales->ventanas.join(u' ').toStdString();
        const QString& m = modales->mensajes.at(0);
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(RutaMdbMod))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.consejo))) << m.toStdString();
    }
    OffsetIdioma = 0;
}

} // namespace
