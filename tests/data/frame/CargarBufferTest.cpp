#include "data/CargarBuffer.h"
#include "data/TextoGuardado.h"

#include <gtest/gtest.h>

using automation::Variant;
using tesmarn::CargarBuffer;

namespace {

dao::Recordset rows(int count)
{
    std::vector<std::vector<Variant>> data;
    for (int r = 0; r < count; ++r)
        data.push_back({Variant(QStringLiteral("D%1").arg(r)), Variant(std::int32_t(r)), Variant::null()});
    return dao::Recordset({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, std::move(data));
}

} // namespace

TEST(CargarBuffer, NoRowGivesNullInEveryShape)
{
    for (int forma : {0, 1, 2}) {
        SCOPED_TRACE(forma);
        dao::Recordset rs = rows(0);
        EXPECT_TRUE(CargarBuffer(rs, forma).isNull());
    }
}

TEST(CargarBuffer, TableShapeLeavesRowZeroAndTheLastColumnEmpty)
{
    dao::Recordset rs = rows(2);
    const Variant t = CargarBuffer(rs, 2);
    EXPECT_EQ(t.lbound(1), 0);
    EXPECT_EQ(t.ubound(1), 3);
    EXPECT_EQ(t.ubound(2), 2);
    EXPECT_EQ(t.at(0, 2).toString(), QStringLiteral("D1"));
    EXPECT_EQ(t.at(1, 2).toString(), QStringLiteral("1"));
    EXPECT_EQ(t.at(2, 1).toString(), QString()); // a null value reads as ""
    EXPECT_TRUE(t.at(0, 0).isEmpty());
    EXPECT_TRUE(t.at(3, 1).isEmpty());
}

TEST(CargarBuffer, OneRowAndFirstColumnShapes)
{
    dao::Recordset one = rows(1);
    const Variant r = CargarBuffer(one, 0);
    EXPECT_EQ(r.ubound(), 3);
    EXPECT_TRUE(r.at(3).isEmpty());
    dao::Recordset three = rows(3);
    const Variant c = CargarBuffer(three, 1);
    EXPECT_EQ(c.ubound(), 2);
    EXPECT_EQ(c.at(2).toString(), QStringLiteral("D2"));
}

TEST(StoredText, ApostrophesTravelAsAcuteAccents)
{
    using tesmarn::ReglaTexto;
    EXPECT_EQ(tesmarn::AplicarRegla(QStringLiteral("O'BRIEN"), ReglaTexto::BlancoSinComillas), QStringLiteral("O\u00B4BRIEN"));
    EXPECT_EQ(tesmarn::AplicarRegla(QString(), ReglaTexto::BlancoSiVacio), QStringLiteral(" "));
    EXPECT_EQ(tesmarn::AplicarRegla(QStringLiteral("  "), ReglaTexto::BlancoSiVacio), QStringLiteral("  "));
    EXPECT_EQ(tesmarn::AplicarRegla(QString(), ReglaTexto::SinCambio), QString());
    EXPECT_EQ(tesmarn::PonerComillas(Variant(QStringLiteral("O\u00B4BRIEN"))), QStringLiteral("O'BRIEN"));
}
