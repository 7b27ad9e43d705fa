// The table definitions the library writes from, against the working
// database the build lays down: a column named wrongly or typed as the wrong
// kind would build and fail only when a row is stored.
#include "data/cTArrendamientos.h"
#include "data/cTDeclarados.h"
#include "data/cTDeclarante.h"
#include "data/cTPresentador.h"
#include "platform/dao/Database.h"
#include "support/TempDatabases.h"

#include <gtest/gtest.h>

namespace {

template <std::size_t N>
void ComprobarContraElFichero(dao::Database& db, const tesmarn::DefinicionTabla<N>& definicion)
{
    SCOPED_TRACE(definicion.tabla);
    QHash<QString, QString> tipos;
    for (const dao::ColumnInfo& c : db.columns(QString::fromLatin1(definicion.tabla)))
        tipos.insert(c.name.toLower(), c.type.toUpper());
    ASSERT_FALSE(tipos.isEmpty());
    for (const tesmarn::ColumnaTabla& columna : definicion.columnas) {
        SCOPED_TRACE(columna.nombre);
        const QString nombre = QString::fromLatin1(columna.nombre).toLower();
        ASSERT_TRUE(tipos.contains(nombre));
        const QString esperado =
            columna.tipo == tesmarn::TipoColumna::Texto ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
        EXPECT_EQ(tipos.value(nombre), esperado);
    }
}

TEST(DefinicionesTabla, EveryColumnExistsWithItsKind)
{
    TempDatabases bases;
    ASSERT_TRUE(bases.isValid());
    dao::Database db = dao::Database::open(bases.mod());
    ComprobarContraElFichero(db, tesmarn::kTablaTDeclarados);
    ComprobarContraElFichero(db, tesmarn::kTablaTArrendamientos);
    ComprobarContraElFichero(db, tesmarn::kTablaTDeclarante);
    ComprobarContraElFichero(db, tesmarn::kTablaTPresentador);
    db.close();
    dao::closeCachedHandles();
}

} // namespace
