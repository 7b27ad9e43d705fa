/*
 * Exercises the rounding of doubles and their text forms: zero patterns, plain number text, and
 * the Spanish form in both directions. Halves go away from zero, judged on the decimal number the
 * double stands for, and the formatted texts agree with that: 1.005 to two places is 1.01 from
 * both roundHalfAwayFromZero and Format. A negative value that rounds to zero loses its sign.
 * Rounding and Format refuse bad input by throwing automation::Error, whereas parseSpanish returns
 * false.
 */
#include "platform/text/NumberFormat.h"

#include "platform/automation/AutomationError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace text;

namespace {

TEST(NumberFormat, RoundsHalvesAwayFromZeroOnTheDecimalValue)
{
    struct Case
    {
        const char* name;
        double value;
        int decimals;
        double expected;
    };
    // The double nearest 1.005 lies just below it, so 1.005 * 100 gives 100.49999999999999 and
    // std::round on that would end in 1.00. The last row would overflow a power of ten used as a
    // scale; a value with fewer decimals than asked for must come back unchanged.
    const Case cases[] = {
        {"half up", 2.5, 0, 3},
        {"negative half", -2.5, 0, -3},
        {"below half", 2.4999, 0, 2},
        {"binary just below the half", 1.005, 2, 1.01},
        {"exact eighth", 0.125, 2, 0.13},
        {"negative binary half", -2.675, 2, -2.68},
        {"hundredths of an amount", 1234.565 * 100, 0, 123457},
        {"to zero", 0.004, 2, 0},
        {"half of the last place", 0.005, 2, 0.01},
        {"far below the last place", 0.0004, 2, 0},
        {"already whole", 42, 0, 42},
        {"large whole", 1e17, 0, 1e17},
        {"more decimals than held", 0.1, 20, 0.1},
        {"absurd decimals", 0.1, std::numeric_limits<int>::max(), 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.expected);
    }
    // Needs its own check because -0.0 == 0.0: in the table above, a negative zero would pass for
    // zero.
    EXPECT_FALSE(std::signbit(roundHalfAwayFromZero(-0.4)));
    EXPECT_THROW(roundHalfAwayFromZero(1.5, -1), automation::Error);
}

TEST(NumberFormat, FormatsDigitPatterns)
{
    struct Case
    {
        const char* name;
        double value;
        const char* pattern;
        QString expected;
    };
    // Zeros before the point set the fewest digits, and those after it the exact number of
    // decimals. The minus comes on top of that width: -7 with "00000" takes six characters. A
    // field of fixed width therefore has to be given the magnitude, as in the std::fabs row.
    const Case cases[] = {
        {"padded", 42, "00000", QStringLiteral("00042")},
        {"longer than the pattern", 123456, "00000", QStringLiteral("123456")},
        {"rounds half up", 2.5, "00000", QStringLiteral("00003")},
        {"negative", -7, "00000", QStringLiteral("-00007")},
        {"magnitude of an amount", std::fabs(-123456.0), "000000000000000", QStringLiteral("000000000123456")},
        {"decimals", 3.14159, "0.00", QStringLiteral("3.14")},
        {"decimals padded", 2, "0.00", QStringLiteral("2.00")},
        {"decimal half", 1.005, "0.00", QStringLiteral("1.01")},
        {"no integer zeros", 0.5, ".00", QStringLiteral(".50")},
        {"rounds to zero has no sign", -0.4, "00000", QStringLiteral("00000")},
        {"large, no exponent", 1e18, "0", QStringLiteral("1000000000000000000")},
        {"zero", 0, "000", QStringLiteral("000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), c.expected);
    }
}

TEST(NumberFormat, FormatRefusesWhatItCannotWrite)
{
    struct Case
    {
        const char* name;
        double value;
        const char* pattern;
        int error;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // The infinity and NaN rows use the valid pattern "0", so their error can only come from the
    // value.
    const Case cases[] = {
        {"unknown pattern", 1, "#,##0", automation::ErrorNumber::InvalidProcedureCall},
        {"two points", 1, "0.0.0", automation::ErrorNumber::InvalidProcedureCall},
        {"infinity", infinity, "0", automation::ErrorNumber::Overflow},
        {"not a number", std::nan(""), "0", automation::ErrorNumber::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Format(c.value, QString::fromLatin1(c.pattern));
            ADD_FAILURE() << "no error raised";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
}

TEST(NumberFormat, NumberTextHasNoGroupingExponentOrNeedlessDecimals)
{
    struct Case
    {
        const char* name;
        double value;
        QString expected;
    };
    // Whole numbers keep all their digits, while fractions are cut to fifteen significant ones.
    // 0.1 + 0.2 is 0.30000000000000004 as a double and comes out as 0.3. 9007199254740991 is 2^53
    // - 1 and has sixteen digits, so the fifteen-digit rule would change its end. The "nearly
    // whole" literal is already 1.0 once stored.
    const Case cases[] = {
        {"whole", 110, QStringLiteral("110")},
        {"large whole", 1e15, QStringLiteral("1000000000000000")},
        {"sixteen-digit whole kept exact", 9007199254740991.0, QStringLiteral("9007199254740991")},
        {"beyond 64 bits", 1e20, QStringLiteral("100000000000000000000")},
        {"binary noise removed", 0.1 + 0.2, QStringLiteral("0.3")},
        {"fraction", 12.5, QStringLiteral("12.5")},
        {"negative fraction", -0.25, QStringLiteral("-0.25")},
        {"small, no exponent", 0.00001, QStringLiteral("0.00001")},
        {"negative whole", -42, QStringLiteral("-42")},
        {"negative zero", -0.0, QStringLiteral("0")},
        {"fifteen significant digits", 1.0 / 3.0, QStringLiteral("0.333333333333333")},
        {"nearly whole", 0.99999999999999999, QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numberText(c.value), c.expected);
    }
}

TEST(NumberFormat, FormatsSpanish)
{
    struct Case
    {
        const char* name;
        double value;
        int decimals;
        QString expected;
    };
    // 0.125 is exact in binary, a true half: rounding to even would give "0,12". The sign is
    // decided after rounding, so -0.001 shows as "0,00".
    const Case cases[] = {
        {"grouped with decimals", 1234.56, 2, QStringLiteral("1.234,56")},
        {"millions", 1234567.891, 2, QStringLiteral("1.234.567,89")},
        {"no decimals", 1234567, 0, QStringLiteral("1.234.567")},
        {"three digits", 999, 0, QStringLiteral("999")},
        {"negative", -1234.5, 2, QStringLiteral("-1.234,50")},
        {"small", 0.05, 2, QStringLiteral("0,05")},
        {"half rounds away", 0.125, 2, QStringLiteral("0,13")},
        {"negative rounding to zero", -0.001, 2, QStringLiteral("0,00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatSpanish(c.value, c.decimals), c.expected);
    }
}

TEST(NumberFormat, ParsesSpanish)
{
    struct Case
    {
        const char* name;
        QString text;
        bool ok;
        double expected;
    };
    // A point may only group, with three digits after it, so "1.23" is refused instead of being
    // read as 123 or as 1.23. The round trip row parses "-98.765,43". The last text is a 1 with
    // 400 zeros, beyond the range of a double. Where `ok` is false, `expected` is not used.
    const Case cases[] = {
        {"grouped", QStringLiteral("1.234,56"), true, 1234.56},
        {"ungrouped", QStringLiteral("1234,56"), true, 1234.56},
        {"millions", QStringLiteral("-1.234.567"), true, -1234567},
        {"whole", QStringLiteral("42"), true, 42},
        {"blanks around", QStringLiteral(" 7,5 "), true, 7.5},
        {"leading comma", QStringLiteral(",5"), true, 0.5},
        {"plus", QStringLiteral("+3"), true, 3},
        {"round trip of the display form", formatSpanish(-98765.43, 2), true, -98765.43},
        {"point is not a decimal", QStringLiteral("1.23"), false, 0},
        {"misplaced grouping", QStringLiteral("12.34.567"), false, 0},
        {"two commas", QStringLiteral("1,2,3"), false, 0},
        {"empty", QString(), false, 0},
        {"sign only", QStringLiteral("-"), false, 0},
        {"comma only", QStringLiteral(","), false, 0},
        {"letters", QStringLiteral("12a"), false, 0},
        {"too large", QStringLiteral("1") + QString(400, QLatin1Char('0')), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no accepted row expects. After a refusal it must still be there, which
        // shows that parseSpanish leaves the caller's variable alone when it fails.
        double value = -1;
        EXPECT_EQ(parseSpanish(c.text, &value), c.ok);
        EXPECT_EQ(value, c.ok ? c.expected : -1);
    }
}

} // namespace
