/*
 * Checks how validation codes become messages and how a set of faults becomes the numbered lines
 * shown to the user. A code leads to a string id, the global OffsetIdioma shifts that id to the
 * language in force, and some messages get the permitted years added. The list tests pass through
 * the same messages, then through grouping and line wrapping. They run in Spanish, which relies on
 * the fixture putting the offset back.
 */
#include "kit/CodigoError.h"
#include "kit/Globales.h"
#include "kit/ListaErroresValidacion.h"
#include "kit/TablaCadenas.h"

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

using automation::Variant;

class CodigosError : public ::testing::Test
{
protected:
    void TearDown() override { OffsetIdioma = 0; }
};

// Codes run from 0 to 71 and anything outside gives an empty text. Codes 10 and 44 differ only in
// the two extra blanks before the years.
TEST_F(CodigosError, EachCodeGivesItsStringInTheCurrentLanguage)
{
    struct Case { const char* name; int codigo; const char* texto; };
    const Case cases[] = {
        {"NIF", 0, "El NIF es erróneo o carece de dígito de control"},
        {"postal code", 5, "El código postal es incorrecto."},
        {"year range", 10, "El ejercicio no se encuentra dentro del rango permitido. 1996 - 2017"},
        {"year range of imports", 44, "El ejercicio no se encuentra dentro del rango permitido.   1996 - 2017"},
        {"country shared text", 49, "Se debe especificar un país válido"},
        {"amounts all zero", 70, "Al menos debe ser diferente de cero alguno de los importes siguientes: El total de "
                                 "operaciones, el total de metálico o el importe anual devengado por operaciones de caja"},
        {"last code", 71, "El NIF del declarante del registro no coincide con el del registro de declarante anterior."},
        {"past the table", 72, ""},
        {"negative", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::ObtenerMensajeError(std::int16_t(c.codigo)), QString::fromUtf8(c.texto));
    }
}

TEST_F(CodigosError, EveryCodeMapsToAnExistingStringInBothLanguages)
{
    // The Basque string sits 10000 above the Spanish one, so a code needs both ids filled.
    for (int codigo = 0; codigo <= 71; ++codigo) {
        SCOPED_TRACE(codigo);
        const int id = General::CadenaDeCodigoError(codigo);
        EXPECT_FALSE(TablaCadenas::instancia().texto(id).isEmpty());
        EXPECT_FALSE(TablaCadenas::instancia().texto(id + 10000).isEmpty());
    }
    EXPECT_EQ(General::CadenaDeCodigoError(27), General::CadenaDeCodigoError(49));
    EXPECT_EQ(General::CadenaDeCodigoError(10), General::CadenaDeCodigoError(44));
}

TEST_F(CodigosError, BasqueRangeFollowsTheBasqueText)
{
    OffsetIdioma = 10000;
    const QString basque = TablaCadenas::instancia().texto(10150);
    EXPECT_EQ(General::ObtenerMensajeError(10), basque + QStringLiteral("1996 - 2017"));
    EXPECT_EQ(General::ObtenerMensajeError(44), basque + QStringLiteral("  1996 - 2017"));
}

// Builds the array LineasListaErrores reads: the first index is 0 for the group and 1 for the
// code, the second is the fault.
Variant lista(std::initializer_list<std::pair<int, int>> faltas)
{
    Variant v = Variant::array(0, 1, 0, int(faltas.size()) - 1);
    int i = 0;
    for (auto [grupo, codigo] : faltas) {
        v.at(0, i) = Variant(std::int32_t(grupo));
        v.at(1, i) = Variant(std::int32_t(codigo));
        ++i;
    }
    return v;
}

TEST_F(CodigosError, ListIsNumberedByGroupAndWrapsLongMessages)
{
    // Group 0 comes first and group 1 follows in the order given, so the codes come out as 5, 0,
    // 2. The fault in group -1 is left out and takes no number.
    const QStringList lineas = LineasListaErrores(lista({{1, 0}, {0, 5}, {1, 2}, {-1, 3}}));
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QStringLiteral("1- El código postal es incorrecto."));
    EXPECT_EQ(lineas[1], QStringLiteral("2- El NIF es erróneo o carece de dígito de control"));
    EXPECT_EQ(lineas[2], QStringLiteral("3- Debe seleccionarse el tipo de vía pública"));

    const QString largo = General::ObtenerMensajeError(70);
    const QStringList tres = LineasListaErrores(lista({{0, 70}}));
    ASSERT_EQ(tres.size(), 3);
    EXPECT_TRUE(tres[1].startsWith(u' '));
    EXPECT_TRUE(tres[2].startsWith(u' '));
    // Wrapping loses nothing: without the "1- " of the first line, the three lines joined give the
    // message back, so the blank that opens a continuation line is the message's own.
    EXPECT_EQ(QStringLiteral("1- ") + tres[0].mid(3) + tres[1] + tres[2], QStringLiteral("1- ") + largo);
}

TEST_F(CodigosError, EmptyGroupCellsAreNoFaults)
{
    // One fault whose cells were not filled: an Empty group must not be taken for group 0.
    Variant v = Variant::array(0, 1, 0, 0);
    EXPECT_TRUE(LineasListaErrores(v).isEmpty());
}

} // namespace
