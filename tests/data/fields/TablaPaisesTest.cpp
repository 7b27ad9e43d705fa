/*
 * Checks the country table, which pairs two letters with a number, and ConvertirCodigoPais, which
 * translates between them. Since letters and numbers are both unique, a conversion can be undone.
 */
#include "data/TablaPaises.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tesmarn::ConvertirCodigoPais;

namespace {

// Adding or removing a country means updating the count here as well as the table.
TEST(TablaPaises, Has222RowsWithoutDuplicates)
{
    const auto tabla = tesmarn::TablaPaises();
    ASSERT_EQ(tabla.size(), 222u);
    EXPECT_EQ(tesmarn::CantidadPaises(), 222);
    std::set<std::string> letras;
    std::set<int> numeros;
    for (const tesmarn::FilaPais& fila : tabla) {
        EXPECT_EQ(std::string(fila.letras).size(), 2u) << fila.letras;
        EXPECT_GE(fila.numero, 1);
        EXPECT_LE(fila.numero, 958);
        letras.insert(fila.letras);
        numeros.insert(fila.numero);
    }
    // A set drops repeated values, so a duplicate would leave fewer than 222.
    EXPECT_EQ(letras.size(), 222u);
    EXPECT_EQ(numeros.size(), 222u);
}

TEST(TablaPaises, EveryNumberConvertsToItsLettersAndBack)
{
    for (const tesmarn::FilaPais& fila : tesmarn::TablaPaises()) {
        SCOPED_TRACE(fila.letras);
        // QString::number writes no leading zeros, the same form mode 1 returns, so the way back
        // can be compared exactly.
        const QString letras = ConvertirCodigoPais(QString::number(fila.numero), 0);
        EXPECT_EQ(letras, QString::fromLatin1(fila.letras));
        EXPECT_EQ(ConvertirCodigoPais(letras, 1), QString::number(fila.numero));
    }
}

TEST(ConvertirCodigoPais, ConvertsBothWays)
{
    struct Case
    {
        const char* name;
        const char* code;
        int mode;
        const char* expected;
    };
    // Mode 0 reads a number and gives letters; 1 and the other mode tried, 7, go from letters to
    // number. Leading digits are enough, so "4X" reads as 4, but "4.5" is not taken as 4. A code
    // not found gives one blank, while empty or blank input comes back unchanged: three blanks
    // stay three.
    const Case cases[] = {
        {"number", "4", 0, "DE"},
        {"number with leading zeros", "004", 0, "DE"},
        {"number with leading blanks", "  4", 0, "DE"},
        {"number followed by letters", "4X", 0, "DE"},
        {"last row", "958", 0, "OP"},
        {"Palestine", "625", 0, "PS"},
        {"zero", "0", 0, " "},
        {"letters read as zero", "ES", 0, " "},
        {"fraction", "4.5", 0, " "},
        {"Spain", "ES", 1, "11"},
        {"United Kingdom", "GB", 1, "6"},
        {"Slovakia", "SK", 1, "63"},
        {"Palestine letters", "PS", 1, "625"},
        {"any other mode", "ES", 7, "11"},
        {"case matters", "es", 1, " "},
        {"blanks around", " ES ", 1, "11"},
        {"unknown letters", "ZZ", 1, " "},
        {"empty, mode 0", "", 0, ""},
        {"empty, mode 1", "", 1, ""},
        {"blanks, mode 0", "   ", 0, "   "},
        {"blanks, mode 1", "   ", 1, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertirCodigoPais(QString::fromLatin1(c.code), c.mode), QString::fromLatin1(c.expected));
    }
}

} // namespace
