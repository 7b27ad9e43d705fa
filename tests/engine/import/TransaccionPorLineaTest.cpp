/*
 * Counts the SQL that one imported party line causes, and how often a text lookup really asks its
 * source. The first test hangs a SQLite trace on the cached read-write connection of the store,
 * then runs the import facade against the same path, so both must share that handle. The callback
 * adds to counters that the test resets before each line. The second test needs no fixture and
 * counts calls of its own lambda.
 */
#include "LineasImportacion.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/dao/Connection.h"
#include "support/StoreFixture.h"
#include "support/TempDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using automation::Variant;

namespace {

// What a handle runs: explicit transactions begun, and statements run
// outside any (each its own lock cycle).
struct Ciclos
{
    sqlite3* handle = nullptr;
    int inicios = 0;
    int sueltas = 0;
};

// SQLite calls this as a statement starts. BEGIN must be tested first: autocommit is still on at
// that moment, so it would otherwise count as loose. The match is case-sensitive.
int Contar(unsigned, void* contexto, void* statement, void*)
{
    Ciclos& c = *static_cast<Ciclos*>(contexto);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && QByteArray(sql).startsWith("BEGIN"))
        ++c.inicios;
    else if (sqlite3_get_autocommit(c.handle))
        ++c.sueltas;
    return 0;
}

// The import facade of this binary, so that its handles can be watched.
class TransaccionPorLinea : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        dao::closeCachedHandles();
    }
    void TearDown() override { dao::closeCachedHandles(); }

    automation::Object Importador(qint32 declaracion)
    {
        automation::Object o(std::shared_ptr<automation::DispatchInterface>(
            automation::ClassRegistry::create(QStringLiteral("Tesmarn.cImpExp"))));
        o.put(QStringLiteral("mdbmod"), m_bases.mod());
        o.put(QStringLiteral("mdblec"), m_bases.lec());
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), QString::number(declaracion));
        return o;
    }
};

TEST_F(TransaccionPorLinea, APartyLineReadsAndStoresInOneTransaction)
{
    const qint32 declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("87654321X")), 2015);
    Ciclos ciclos;
    ciclos.handle = dao::connectionFor(m_bases.mod(), dao::OpenMode::ReadWrite)->handle();
    // Installed after the declarant and declaration are made, so their statements stay out of the
    // counts.
    sqlite3_trace_v2(ciclos.handle, SQLITE_TRACE_STMT, &Contar, &ciclos);

    struct Caso
    {
        const char* name;
        QString nif;
        int resultado;
        qint64 partes;
    };
    // Order matters: the second case is a duplicate only because the first stored its row, so the
    // table stays at 1.
    const Caso casos[] = {
        {"stored", QStringLiteral("12345678Z"), 0, 1},
        {"the same party again is refused", QStringLiteral("12345678Z"), 3, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ciclos.inicios = 0;
        ciclos.sueltas = 0;
        automation::Object o = Importador(declaracion);
        automation::Arguments args{Variant(LineaDeclarado2014("2015", c.nif)), Variant(), Variant(false), Variant()};
        o.call(QStringLiteral("importSpte"), args);
        EXPECT_EQ(o.get(QStringLiteral("Resultado")).toLong(), c.resultado);
        // Also proves the trace watches the facade's handle; on another one, sueltas would be 0
        // for nothing.
        EXPECT_EQ(ciclos.inicios, 1);
        EXPECT_EQ(ciclos.sueltas, 0) << "the declaration's year, the duplicate test and the insert share one lock";
        EXPECT_EQ(Filas("tOperadores"), c.partes);
    }
    // Unhooked while ciclos is alive, since the callback holds its address.
    sqlite3_trace_v2(ciclos.handle, 0, nullptr, nullptr);
}

TEST(Catalogo, AnswersOfAReadOnlyFileAreKeptAndOthersAreNot)
{
    TempDatabases bases;
    dao::Database lectura = dao::Database::open(bases.lec(), dao::OpenMode::ReadOnly);
    dao::Database escritura = dao::Database::open(bases.mod());
    int preguntas = 0;
    auto responder = [&] {
        ++preguntas;
        return QStringLiteral("BIZKAIA");
    };
    EXPECT_EQ(lectura.rememberedText(QStringLiteral("48"), responder), QStringLiteral("BIZKAIA"));
    EXPECT_EQ(lectura.rememberedText(QStringLiteral("48"), responder), QStringLiteral("BIZKAIA"));
    EXPECT_EQ(preguntas, 1);
    // Same key, yet nothing is remembered: 1 earlier question plus 2 here makes 3.
    escritura.rememberedText(QStringLiteral("48"), responder);
    escritura.rememberedText(QStringLiteral("48"), responder);
    EXPECT_EQ(preguntas, 3) << "a file the program writes is asked every time";
    dao::closeCachedHandles();
}

} // namespace
