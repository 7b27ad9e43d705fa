/*
 * Runs the text functions over fixed inputs: cutting, changing case, trimming, searching and
 * reading numbers. Positions count from 1, counts that run past the text are cut down to it, and
 * negative counts or a start of zero raise an automation::Error. Val and IsNumeric follow
 * different rules: Val takes the number a text begins with, while IsNumeric refuses a text with
 * anything left over. Most tests loop over a table under SCOPED_TRACE, so a failed check is
 * reported with its row's name and the loop goes on.
 */
#include "platform/text/BasicStrings.h"

#include "platform/automation/AutomationError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace text;

namespace {

// Holds a finished call beside its answer: `result` is computed while the table is built, before
// the loop starts tracing. A call that may throw belongs inside a loop or a try instead, as in the
// later tests, or its error ends the test without naming the row.
struct TextCase
{
    const char* name;
    QString result;
    QString expected;
};

TEST(BasicStrings, CutsByCharacters)
{
    // Four characters but six bytes in UTF-8, so a function that counted bytes would cut in the
    // wrong place.
    const QString word = QStringLiteral("Añón");
    // Mid from 3 with length 10 gives the two characters that are left, "ón"; a start of 5, one
    // past the last, gives an empty text and no error. QString() serves for any empty result,
    // since == does not tell a null QString from an empty one.
    const TextCase cases[] = {
        {"Left shorter", Left(word, 2), QStringLiteral("Añ")},
        {"Left longer than the text", Left(word, 10), word},
        {"Left zero", Left(word, 0), QString()},
        {"Right shorter", Right(word, 3), QStringLiteral("ñón")},
        {"Right longer than the text", Right(word, 10), word},
        {"Mid to the end", Mid(word, 2), QStringLiteral("ñón")},
        {"Mid with length", Mid(word, 2, 2), QStringLiteral("ñó")},
        {"Mid length past the end", Mid(word, 3, 10), QStringLiteral("ón")},
        {"Mid start past the end", Mid(word, 5), QString()},
        {"Mid start far past the end", Mid(word, 50, 2), QString()},
        {"Mid zero length", Mid(word, 1, 0), QString()},
        {"Space", Space(3), QStringLiteral("   ")},
        {"Space zero", Space(0), QString()},
        {"StringOf", StringOf(4, QLatin1Char('0')), QStringLiteral("0000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    EXPECT_EQ(Len(word), 4);
    EXPECT_EQ(Len(QString()), 0);
}

TEST(BasicStrings, ChangesCaseOfSpanishLettersOneForOne)
{
    // A full mapping would turn the six letters of "straße" into the seven of "STRASSE". The
    // capital of "µ" in Unicode is the Greek U+039C, which Windows-1252 cannot hold.
    const TextCase cases[] = {
        {"accented vowels", UCase(QStringLiteral("áéíóú")), QStringLiteral("ÁÉÍÓÚ")},
        {"eñe, diaeresis, cedilla", UCase(QStringLiteral("ñüç")), QStringLiteral("ÑÜÇ")},
        {"mixed", UCase(QStringLiteral("Peña y Cía, s.l.")), QStringLiteral("PEÑA Y CÍA, S.L.")},
        // No full mapping: the length of a field must not change.
        {"sharp s stays", UCase(QStringLiteral("straße")), QStringLiteral("STRAßE")},
        {"micro sign stays in the code page", UCase(QStringLiteral("µ")), QStringLiteral("µ")},
        {"lower", LCase(QStringLiteral("ÁÑÜÇ ABC")), QStringLiteral("áñüç abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(BasicStrings, TrimsBlanksOnly)
{
    // Only the plain space is cut. QString::trimmed() would fail the last two rows, because it
    // also removes tabs and the no-break space.
    const TextCase cases[] = {
        {"both sides", Trim(QStringLiteral("  a b  ")), QStringLiteral("a b")},
        {"left", LTrim(QStringLiteral("  a  ")), QStringLiteral("a  ")},
        {"right", RTrim(QStringLiteral("  a  ")), QStringLiteral("  a")},
        {"blanks only", Trim(QStringLiteral("   ")), QString()},
        {"tabs stay", Trim(QStringLiteral("\ta\t ")), QStringLiteral("\ta\t")},
        {"no-break space stays", Trim(QStringLiteral("\u00A0a")), QStringLiteral("\u00A0a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(BasicStrings, InStrGivesOneBasedPositionOrZero)
{
    struct Case
    {
        const char* name;
        QString haystack;
        QString needle;
        int start;
        int expected;
    };
    // The result counts from the beginning of the text, not from `start`: "b" in "abcabc" from 3
    // is at 5. A match at `start` itself counts, and an empty needle is found right there, so 2
    // gives 2.
    const Case cases[] = {
        {"first", QStringLiteral("abcabc"), QStringLiteral("b"), 1, 2},
        {"from start", QStringLiteral("abcabc"), QStringLiteral("b"), 3, 5},
        {"at start", QStringLiteral("abcabc"), QStringLiteral("b"), 5, 5},
        {"absent", QStringLiteral("abc"), QStringLiteral("d"), 1, 0},
        {"case counts", QStringLiteral("abc"), QStringLiteral("B"), 1, 0},
        {"start past the end", QStringLiteral("abc"), QStringLiteral("c"), 4, 0},
        {"empty haystack", QString(), QStringLiteral("a"), 1, 0},
        {"empty needle", QStringLiteral("abc"), QString(), 2, 2},
        {"after accented letters", QStringLiteral("ñoño"), QStringLiteral("ño"), 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InStr(c.haystack, c.needle, c.start), c.expected);
    }
}

TEST(BasicStrings, InvalidArgumentsRaiseInvalidProcedureCall)
{
    const QString s = QStringLiteral("abc");
    // Lambdas delay the calls until they run inside the try below. The lowest values allowed are 0
    // for a count and 1 for a start.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"Left negative", [&] { Left(s, -1); }},
        {"Right negative", [&] { Right(s, -1); }},
        {"Mid start zero", [&] { Mid(s, 0); }},
        {"Mid negative length", [&] { Mid(s, 1, -2); }},
        {"Space negative", [] { Space(-1); }},
        {"StringOf negative", [] { StringOf(-3, QLatin1Char('x')); }},
        {"InStr start zero", [&] { InStr(s, QStringLiteral("a"), 0); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            // Records the failure without leaving the loop, so the remaining rows still run. An
            // exception of another type passes the catch and fails the test.
            ADD_FAILURE() << "no error raised";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), automation::ErrorNumber::InvalidProcedureCall);
        }
    }
}

TEST(BasicStrings, ValReadsTheLeadingNumber)
{
    struct Case
    {
        const char* name;
        QString text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, and an exponent
    // without digits is dropped whole: "3E-x" is 3. Blanks and tabs are skipped even between
    // digits, so " 1 2\t3 " is 123. A number too small for a double becomes 0 quietly, unlike one
    // too large, which the next test covers.
    const Case cases[] = {
        {"blanks then number then letters", QStringLiteral("  12.5abc"), 12.5},
        {"stops at a second sign", QStringLiteral("1-2"), 1},
        {"letters", QStringLiteral("abc"), 0},
        {"empty", QString(), 0},
        {"blanks only", QStringLiteral("   "), 0},
        {"leading zeros", QStringLiteral("007"), 7},
        {"negative", QStringLiteral("-45"), -45},
        {"plus sign", QStringLiteral("+3"), 3},
        {"sign alone", QStringLiteral("-"), 0},
        {"blanks and tabs inside", QStringLiteral(" 1 2\t3 "), 123},
        {"second point ends", QStringLiteral("1.2.3"), 1.2},
        {"comma ends", QStringLiteral("12,5"), 12},
        {"leading point", QStringLiteral(".5"), 0.5},
        {"exponent", QStringLiteral("1.5E3"), 1500},
        {"negative exponent, lower case", QStringLiteral("25e-2"), 0.25},
        {"D exponent", QStringLiteral("2D2"), 200},
        {"letter E without digits", QStringLiteral("3E"), 3},
        {"exponent sign without digits", QStringLiteral("3E-x"), 3},
        {"hex prefix is not read", QStringLiteral("&H10"), 0},
        {"tiny number", QStringLiteral("1E-400"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares doubles exactly: "1.2.3" must give the same double as the literal 1.2, with no
        // error in the last bit.
        EXPECT_EQ(Val(c.text), c.expected);
    }
}

TEST(BasicStrings, ValOfANumberTooLargeRaisesOverflow)
{
    try {
        Val(QStringLiteral("1E400"));
        FAIL() << "no error raised";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::ErrorNumber::Overflow);
    }
}

TEST(BasicStrings, IsNumericWantsTheWholeTextToBeANumber)
{
    struct Case
    {
        const char* name;
        QString text;
        bool expected;
    };
    // Val would read 12 from "12a" and from "1 2"; here both are refused. The last row holds
    // Arabic-Indic digits, which QChar::isDigit() accepts, so that function alone is not enough to
    // test a digit.
    const Case cases[] = {
        {"digits", QStringLiteral("123"), true},
        {"blanks around", QStringLiteral("  -12.50 "), true},
        {"plus", QStringLiteral("+1"), true},
        {"leading point", QStringLiteral(".5"), true},
        {"empty", QString(), false},
        {"blanks only", QStringLiteral("  "), false},
        {"sign only", QStringLiteral("-"), false},
        {"point only", QStringLiteral("."), false},
        {"two points", QStringLiteral("1.2.3"), false},
        {"trailing letters", QStringLiteral("12a"), false},
        {"blank inside", QStringLiteral("1 2"), false},
        {"comma", QStringLiteral("12,5"), false},
        {"sign after digits", QStringLiteral("1-"), false},
        {"other script digits", QStringLiteral("\u0661\u0662"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumeric(c.text), c.expected);
    }
}

} // namespace
