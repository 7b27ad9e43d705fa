/*
 * Tests the numeric box and its validator, which limits what is typed by whole digits, decimals
 * and sign. The box shows a number in Spanish form and hands it out as a double or as text with a
 * decimal point.
 */
#include "platform/ui/CajaNum.h"
#include "platform/ui/NumericBoxValidator.h"

#include "support/ShellkitApp.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(NumericBoxValidator, AcceptsOnlyWhatFitsTheDigits)
{
    struct Case { const char* name; const char* input; int enteros; int decimales; bool signo; bool ok; };
    // Only digits count towards the width: "1.234,5" has four before the comma and fits. The empty
    // text is acceptable, so a box can be emptied.
    const Case cases[] = {
        {"digits within width", "1234", 4, 0, false, true},
        {"one digit too many", "12345", 4, 0, false, false},
        {"decimals with comma", "12,34", 4, 2, false, true},
        {"too many decimals", "12,345", 4, 2, false, false},
        {"comma without decimals", "12,", 4, 0, false, false},
        {"grouping point ignored", "1.234,5", 4, 2, false, true},
        {"sign when signed", "-12", 4, 0, true, true},
        {"sign when unsigned", "-12", 4, 0, false, false},
        {"sign not first", "1-2", 4, 0, true, false},
        {"letter", "1a", 4, 0, false, false},
        {"two commas", "1,2,3", 4, 2, false, false},
        {"empty", "", 4, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::NumericBoxValidator v(c.enteros, c.decimales, c.signo);
        QString input = QString::fromUtf8(c.input);
        int pos = 0;
        // Intermediate counts as a refusal here, the same as Invalid.
        EXPECT_EQ(v.validate(input, pos) == QValidator::Acceptable, c.ok);
    }
}

TEST(CajaNum, ShowsSpanishFormAndGivesSystemNumberText)
{
    // A widget needs the application object, so this comes before the box is built.
    shellkitApp();
    CajaNum box;
    box.setEnteros(7);
    box.setDecimales(2);
    box.setValor(1234.56);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(box.valor(), 1234.56);
    EXPECT_EQ(box.textoValor(), QStringLiteral("1234.56"));

    box.setFormato(false);
    EXPECT_EQ(box.text(), QStringLiteral("1234,56"));

    box.clear();
    // An empty box reads as 0 through valor(); only the empty textoValor() tells it from a typed
    // zero.
    EXPECT_EQ(box.textoValor(), QString());
    EXPECT_DOUBLE_EQ(box.valor(), 0);
}

TEST(CajaNum, TypingIsFilteredAndLockedBoxIgnoresKeys)
{
    shellkitApp();
    CajaNum box;
    box.setEnteros(3);
    QTest::keyClicks(&box, "12a34");
    // The letter is dropped and typing goes on; the 4 is dropped because three digits are already
    // in.
    EXPECT_EQ(box.text(), QStringLiteral("123"));

    box.clear();
    box.setLocked(true);
    QTest::keyClicks(&box, "5");
    EXPECT_EQ(box.text(), QString());
}

TEST(CajaNum, AnAmountBoxWithoutSignKeepsATypedMinusForItsReaderToRefuse)
{
    shellkitApp();
    struct Case { const char* name; int decimales; bool signo; const char* shown; };
    // With decimals the minus stays in the text even without a sign allowed; without decimals it
    // is filtered out and only the 5 remains.
    const Case cases[] = {
        {"amount that takes a sign", 2, true, "-5"},
        {"amount that takes none: kept, not turned into +5", 2, false, "-5"},
        {"whole number without sign", 0, false, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CajaNum box;
        box.setEnteros(7);
        box.setDecimales(c.decimales);
        box.setSigno(c.signo);
        QTest::keyClicks(&box, "-5");
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
    }
}

} // namespace
