/*
 * Runs the registry's import object against SQLite stores under contention: first with an outside
 * connection holding the write lock, then with two threads importing the same line. Databases and
 * year range are put on the object as properties, importSpte takes one line, and the outcome is
 * read back from properties and row counts. The declaration number stays on the object between
 * lines, which is why a failed line must not leave the old one behind.
 */
#include "LineasImportacion.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "support/StoreFixture.h"

#include <QFile>

#include <algorithm>
#include <latch>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

using automation::Variant;

namespace {

// Another program holding the working database's write lock.
class OtroPrograma
{
public:
    explicit OtroPrograma(const QString& ruta)
    {
        sqlite3_open(QFile::encodeName(ruta).constData(), &m_db);
        // IMMEDIATE takes the write lock at once, though nothing is written; a plain BEGIN would
        // hold no lock until its first write, and the import would get through.
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~OtroPrograma()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3* m_db = nullptr;
};

// The import facade of this binary, so that its lock wait can be shortened.
class BloqueoTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The wait is set before the cached handles are closed, so the handles the test uses are
        // opened under the short wait.
        dao::setLockWait(200);
        dao::closeCachedHandles();
    }
    void TearDown() override
    {
        // The wait is not a member of the fixture and would outlast the test, so the default goes
        // back before the handles are dropped.
        dao::setLockWait(dao::kDefaultLockWaitMs);
        dao::closeCachedHandles();
    }

    // The last two properties are the state one line hands to the next, so a caller can start an
    // object as if it were in the middle of an import.
    automation::Object Importador(const QString& declaracion, bool rechazar)
    {
        automation::Object o(std::shared_ptr<automation::DispatchInterface>(
            automation::ClassRegistry::create(QStringLiteral("Tesmarn.cImpExp"))));
        o.put(QStringLiteral("mdbmod"), m_bases.mod());
        o.put(QStringLiteral("mdblec"), m_bases.lec());
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), declaracion);
        o.put(QStringLiteral("RechazarDeclaracion"), rechazar);
        return o;
    }
};

TEST_F(BloqueoTest, ALockThatCannotBeHadStopsTheLineAndLeavesNoDeclarationForTheNext)
{
    automation::Object primero = Importador(QStringLiteral("0"), false);
    automation::Arguments args{Variant(LineaDeclarante("2015", QStringLiteral("87654321X"), QStringLiteral("UNO"))),
                               Variant(), Variant(false), Variant()};
    primero.call(QStringLiteral("importSpte"), args);
    const QString declaracionAnterior = primero.get(QStringLiteral("Declaracion")).toString();
    // If the number were still "0" here, finding "0" after the locked line would prove nothing.
    ASSERT_NE(declaracionAnterior, QStringLiteral("0"));

    automation::Object segundo = Importador(declaracionAnterior, false);
    {
        // Lives only in this block: its rollback frees the database before the rows are counted
        // below.
        OtroPrograma otro(m_bases.mod());
        automation::Arguments linea{Variant(LineaDeclarante("2015", QStringLiteral("12345678Z"), QStringLiteral("DOS"))),
                                    Variant(), Variant(false), Variant()};
        try {
            segundo.call(QStringLiteral("importSpte"), linea);
            ADD_FAILURE() << "the locked line was taken as stored";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), dao::ErrorNumber::TableLocked);
            EXPECT_TRUE(e.description().contains(QLatin1String("import stops here"))) << e.description().toStdString();
        }
    }
    // A caller that goes on anyway finds no declaration to put parties into:
    // they must not land in the previous declarant's declaration.
    EXPECT_EQ(segundo.get(QStringLiteral("Declaracion")).toString(), QStringLiteral("0"));
    // Put as false by Importador, so the failed call itself must have set it.
    EXPECT_TRUE(segundo.get(QStringLiteral("RechazarDeclaracion")).toBool());
    EXPECT_EQ(Filas("TDeclarante"), 1);
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
}

} // namespace

namespace {

// Keeps the default lock wait, unlike BloqueoTest, since here the slower thread has to wait its
// turn and not fail.
class ImportacionesALaVez : public StoreFixture
{
};

TEST_F(ImportacionesALaVez, TwoImportsOfOneFileStoreOneDeclarantAndOneDeclaration)
{
    const QString linea = LineaDeclarante("2015", QStringLiteral("87654321X"), QStringLiteral("EMPRESA"));
    // How the threads interleave varies from run to run, hence several attempts, each from emptied
    // tables.
    for (int intento = 0; intento < 10; ++intento) {
        SCOPED_TRACE(intento);
        {
            dao::Database db = Base();
            db.execute(QStringLiteral("DELETE FROM TDeclaraciones"));
            db.execute(QStringLiteral("DELETE FROM TDeclarante"));
        }
        // Each thread arrives with its object already set up, so the two importSpte calls begin as
        // close together as possible.
        std::latch salida(2);
        // 99 is neither of the results expected below, so a thread that never got as far as its
        // result shows up. Each thread writes only its own slot, and the slots are read after the
        // joins, so no mutex is needed.
        quint8 resultados[2] = {99, 99};
        QString fallos[2];
        auto importar = [&](int i) {
            try {
                automation::Object o(std::shared_ptr<automation::DispatchInterface>(
                    automation::ClassRegistry::create(QStringLiteral("Tesmarn.cImpExp"))));
                o.put(QStringLiteral("mdbmod"), m_bases.mod());
                o.put(QStringLiteral("mdblec"), m_bases.lec());
                o.put(QStringLiteral("EjercicioMax"), qint32(2017));
                o.put(QStringLiteral("EjercicioMin"), qint32(1996));
                automation::Arguments args{Variant(linea), Variant(), Variant(false), Variant()};
                salida.arrive_and_wait();
                o.call(QStringLiteral("importSpte"), args);
                resultados[i] = o.get(QStringLiteral("Resultado")).toByte();
            } catch (const automation::Error& e) {
                fallos[i] = e.description();
            }
            dao::closeCachedHandles();
        };
        std::thread uno(importar, 0);
        std::thread otro(importar, 1);
        uno.join();
        otro.join();
        EXPECT_TRUE(fallos[0].isEmpty() && fallos[1].isEmpty())
            << fallos[0].toStdString() << " / " << fallos[1].toStdString();
        // One stores the declarant and its declaration; the other finds the
        // declaration of the year already there.
        EXPECT_EQ(std::min(resultados[0], resultados[1]), 0);
        // Either thread may win, so 0 and 4 are looked for in either order.
        EXPECT_EQ(std::max(resultados[0], resultados[1]), 4);
        EXPECT_EQ(Filas("TDeclarante"), 1);
        EXPECT_EQ(Filas("TDeclaraciones"), 1);
    }
}

} // namespace
