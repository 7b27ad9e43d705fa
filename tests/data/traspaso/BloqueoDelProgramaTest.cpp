#include "platform/automation/CreateObject.h"
#include "support/OtroPrograma.h"
#include "support/StoreFixture.h"

#include <QFile>

#include <sqlite3.h>

using automation::Variant;

namespace {

// Opens the file, reads and closes it, as any outside program does (the
// sqlite3 command, a file manager's preview).
qint64 LecturaDeFuera(const QString& ruta, const char* sql)
{
    sqlite3* db = nullptr;
    qint64 valor = -1;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            valor = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return valor;
}

class BloqueoDelPrograma : public StoreFixture
{
protected:
    void TearDown() override { dao::closeCachedHandles(); }

    // The start-up's requests on the working database: the settings read,
    // then the upgrade check.
    void Arrancar()
    {
        Fachada("cDatosGenerales").call(QStringLiteral("ObtenerIdioma"));
        automation::Object traspaso = automation::CreateObject(QStringLiteral("Tesmarn.cTraspaso"));
        traspaso.put(QStringLiteral("mdbmod"), m_bases.mod());
        traspaso.put(QStringLiteral("mdbPath"), m_bases.folder());
        if (traspaso.call(QStringLiteral("Traspaso")).toBool())
            throw std::runtime_error("the upgrade stopped the program");
    }
};

TEST_F(BloqueoDelPrograma, AfterStartUpTheProgramKeepsItsLockAndAnOutsideReadLosesNoSave)
{
    OtroPrograma programa([this](OtroPrograma::Canal& canal) {
        Arrancar();
        canal.decir("arrancado");
        if (!canal.esperar("guarda"))
            return;
        Fachada("cDeclarante").call(QStringLiteral("GuardarDeclarante"),
                                    {RegistroDeclarante(0, QStringLiteral("12345678Z"), QStringLiteral("UNO"))});
        canal.decir("guardado");
        canal.esperar("nunca");
    });
    ASSERT_TRUE(programa.esperar("arrancado"));
    EXPECT_TRUE(TieneBloqueo(programa.pid(), m_bases.mod()));

    EXPECT_EQ(LecturaDeFuera(m_bases.mod(), "SELECT count(*) FROM TDeclarante"), 0);
    programa.decir("guarda");
    ASSERT_TRUE(programa.esperar("guardado"));
    // Ended by a kill, a crash or a logout: what was saved is in the file.
    programa.matar();
    EXPECT_EQ(LecturaDeFuera(m_bases.mod(), "SELECT count(*) FROM TDeclarante"), 1);
}

} // namespace
