/*
 * Checks the two key filters, which take a character code and give back the code to keep, or 0 to
 * drop the key. ValidarTecla returns its answer, while SoloNumeros rewrites the variable passed to
 * it.
 */
#include "kit/GeneralTeclas.h"

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// Small letters come back as capitals, the n tilde going from 241 to 209. Control keys such as
// Esc, Enter and Backspace pass, but Tab does not, and codes outside 0 to 255 give 0.
TEST(ValidarTecla, KeepsAcceptedCharactersInCapitalsAndDropsTheRest)
{
    struct Case { const char* name; int tecla; int esperado; };
    const Case cases[] = {
        {"small a becomes A", 'a', 'A'},
        {"capital Z stays", 'Z', 'Z'},
        {"digit", '7', '7'},
        {"small n tilde becomes capital", 241, 209},
        {"small c cedilla becomes capital", 231, 199},
        {"capital c cedilla", 199, 199},
        {"backslash", '\\', '\\'},
        {"blank", ' ', ' '},
        {"ordinal indicator", 186, 186},
        {"inverted question mark", 191, 191},
        {"accented a dropped", 225, 0},
        {"apostrophe dropped", '\'', 0},
        {"at sign dropped", '@', 0},
        {"number sign dropped", '#', 0},
        {"square bracket dropped", '[', 0},
        {"tab dropped", 9, 0},
        {"Esc passes", 27, 27},
        {"Enter passes", 13, 13},
        {"Backspace passes", 8, 8},
        {"outside the code page", 300, 0},
        {"negative", -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::ValidarTecla(std::int16_t(c.tecla)), c.esperado);
    }
}

// Stricter than ValidarTecla: Enter is dropped here and Backspace still passes.
TEST(SoloNumeros, LeavesDigitsAndBackspace)
{
    struct Case { const char* name; int tecla; int esperado; };
    const Case cases[] = {
        {"zero", '0', '0'}, {"nine", '9', '9'}, {"backspace", 8, 8},
        {"hyphen", '-', 0}, {"comma", ',', 0},  {"letter", 'a', 0}, {"enter", 13, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int16_t tecla = std::int16_t(c.tecla);
        General::SoloNumeros(tecla);
        EXPECT_EQ(tecla, c.esperado);
    }
}

} // namespace
