/*
 * Checks how a Variant converts to numbers and text, and how its arrays keep bounds, copy, grow
 * and take rows in and out. Most tests run a table of small lambdas through numeroDeError and
 * compare the error number, where 0 stands for no error. Expectations inside a lambda check the
 * value as well. The last two tests also work with bounds at the ends of int, where sizes and
 * index differences no longer fit an int.
 */
#include "platform/automation/Variant.h"
#include "support/NumeroDeError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <limits>
#include <string>

using automation::Variant;
namespace Err = automation::ErrorNumber;

namespace {

} // namespace

TEST(Variant, ConversionsFollowTheOldRuntime)
{
    struct Case
    {
        const char* name;
        std::function<void()> conversion;
        int error;
    };
    // Text must be a number as a whole: "12a" is refused, not read as 12, though blanks around a
    // number are allowed. 40000 is past the 32767 of a 16-bit integer, and 3e9 past the 2147483647
    // of a 32-bit long.
    const Case cases[] = {
        {"null to text", [] { (void)Variant::null().toString(); }, Err::InvalidUseOfNull},
        {"null to long", [] { (void)Variant::null().toLong(); }, Err::InvalidUseOfNull},
        {"letters to long", [] { (void)Variant("12a").toLong(); }, Err::TypeMismatch},
        {"empty text to integer", [] { (void)Variant("").toInteger(); }, Err::TypeMismatch},
        {"integer overflow", [] { (void)Variant(std::int32_t(40000)).toInteger(); }, Err::Overflow},
        {"long overflow", [] { (void)Variant(3e9).toLong(); }, Err::Overflow},
        {"byte below zero", [] { (void)Variant(std::int32_t(-1)).toByte(); }, Err::Overflow},
        {"array to text", [] { (void)Variant::array(0, 1).toString(); }, Err::TypeMismatch},
        {"index out of range", [] { (void)Variant::array(1, 3).at(0); }, Err::SubscriptOutOfRange},
        {"two indexes on one dimension", [] { (void)Variant::array(0, 3).at(0, 0); }, Err::SubscriptOutOfRange},
        {"blank-padded number", [] { (void)Variant(" 42 ").toLong(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numeroDeError(c.conversion), c.error);
    }
}

TEST(Variant, WholeConversionsRoundHalvesToEven)
{
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant(3.5).toInteger(), 4);
    EXPECT_EQ(Variant(-2.5).toLong(), -2);
    EXPECT_EQ(Variant(" 7 ").toLong(), 7);
    // True is -1, as in Visual Basic, not the 1 of C++.
    EXPECT_EQ(Variant(true).toLong(), -1);
    // Empty counts as zero, unlike Null, which raises an error in the test above.
    EXPECT_EQ(Variant().toLong(), 0);
}

TEST(Variant, NumbersHaveOneTextForm)
{
    EXPECT_EQ(Variant(110.0).toString(), QStringLiteral("110"));
    EXPECT_EQ(Variant(123456789012.0).toString(), QStringLiteral("123456789012"));
    // The sum is 0.30000000000000004 as a double, so the text must be rounded to fewer digits than
    // the 17 that would show it.
    EXPECT_EQ(Variant(0.1 + 0.2).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(Variant(-12.5).toString(), QStringLiteral("-12.5"));
    EXPECT_EQ(Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Variant().toString(), QString());
}

TEST(Variant, ArraysKeepTheirBoundsAndCopyByValue)
{
    // The arguments are pairs of inclusive bounds: 0 to 3 by 0 to 2, four by three cells. ubound
    // counts dimensions from 1.
    Variant table = Variant::array(0, 3, 0, 2);
    EXPECT_EQ(table.dimensions(), 2);
    EXPECT_EQ(table.ubound(1), 3);
    EXPECT_EQ(table.ubound(2), 2);
    table.at(2, 1) = Variant("x");
    Variant copy = table;
    // Writing to the copy must not reach the original, so the cells may not be shared once one of
    // the two changes.
    copy.at(2, 1) = Variant("y");
    EXPECT_EQ(table.at(2, 1).toString(), QStringLiteral("x"));
    EXPECT_TRUE(table.at(3, 2).isEmpty());

    Variant list = Variant::array(1, 2);
    list.at(2) = Variant(std::int32_t(5));
    // The argument is the new upper bound, not a count: 1 to 2 becomes 1 to 4, and the value at 2
    // stays.
    list.redimPreserve(4);
    EXPECT_EQ(list.ubound(), 4);
    EXPECT_EQ(list.at(2).toLong(), 5);
}

// A table of rows 1 to 3 whose cells (c, r) hold "c/r": rows go in and out
// whole, the others keep their cells in order, a refused change leaves the
// table as it was, and a copy taken before is left as it was.
TEST(Variant, TableRowsGoInAndOutWhole)
{
    static constexpr int kLo = std::numeric_limits<int>::min();
    static constexpr int kHi = std::numeric_limits<int>::max();
    // Makes a new table at each call, so that no case sees another's change. The first dimension
    // is the column and the second the row, the one insertRows and removeRows work on.
    auto tabla = [] {
        Variant t = Variant::array(0, 1, 1, 3);
        for (int r = 1; r <= 3; ++r) {
            for (int c = 0; c <= 1; ++c)
                t.at(c, r) = Variant(QStringLiteral("%1/%2").arg(c).arg(r));
        }
        return t;
    };
    // Rows as "c/r c/r|..." with "-" for an Empty cell.
    auto filas = [](const Variant& t) {
        QStringList r;
        // With every row out the upper bound lies below the lower one, so the loop does not run
        // and the text is "".
        for (int j = t.lbound(2); j <= t.ubound(2); ++j) {
            QStringList celdas;
            for (int i = t.lbound(1); i <= t.ubound(1); ++i)
                celdas << (t.at(i, j).isEmpty() ? QStringLiteral("-") : t.at(i, j).toString());
            r << celdas.join(u' ');
        }
        return r.join(u'|').toStdString();
    };
    struct Case
    {
        const char* name;
        std::function<void(Variant&)> change;
        const char* rows; // nullptr: the change is on another array
        int error;
    };
    // Rows go in before the given row. One past the last, 4 in this table, is allowed and appends;
    // 5 is refused. A removal must lie wholly inside: two rows from 3 would need a row 4. Refused
    // changes expect the untouched table.
    const Case cases[] = {
        {"one row at the end", [](Variant& t) { t.insertRows(4, 1); }, "0/1 1/1|0/2 1/2|0/3 1/3|- -", 0},
        {"two rows before the first", [](Variant& t) { t.insertRows(1, 2); }, "- -|- -|0/1 1/1|0/2 1/2|0/3 1/3", 0},
        {"one row in the middle", [](Variant& t) { t.insertRows(2, 1); }, "0/1 1/1|- -|0/2 1/2|0/3 1/3", 0},
        {"the middle row out", [](Variant& t) { t.removeRows(2, 1); }, "0/1 1/1|0/3 1/3", 0},
        {"the last two rows out", [](Variant& t) { t.removeRows(2, 2); }, "0/1 1/1", 0},
        {"every row out", [](Variant& t) { t.removeRows(1, 3); }, "", 0},
        {"no row", [](Variant& t) { t.insertRows(2, 0); t.removeRows(2, 0); }, "0/1 1/1|0/2 1/2|0/3 1/3", 0},
        {"a row after the end", [](Variant& t) { t.insertRows(5, 1); }, "0/1 1/1|0/2 1/2|0/3 1/3", Err::SubscriptOutOfRange},
        {"a row before the first", [](Variant& t) { t.removeRows(0, 1); }, "0/1 1/1|0/2 1/2|0/3 1/3", Err::SubscriptOutOfRange},
        {"past the last row", [](Variant& t) { t.removeRows(3, 2); }, "0/1 1/1|0/2 1/2|0/3 1/3", Err::SubscriptOutOfRange},
        {"a negative count", [](Variant& t) { t.insertRows(1, -1); }, "0/1 1/1|0/2 1/2|0/3 1/3", Err::SubscriptOutOfRange},
        {"one dimension", [](Variant&) { Variant::array(0, 3).insertRows(0, 1); }, nullptr, Err::SubscriptOutOfRange},
        {"not an array", [](Variant&) { Variant("x").removeRows(0, 1); }, nullptr, Err::TypeMismatch},
        {"rows up to the top of int",
         [](Variant&) {
             // One row, at hi - 1. One more ends exactly at the top of int, which is allowed; the
             // next case asks for two and overflows. In the case after that the new upper bound
             // would fit, lo + hi = -1, but 1 + 2147483647 rows are more than an int counts.
             Variant a = Variant::array(0, 0, kHi - 1, kHi - 1);
             a.insertRows(kHi - 1, 1);
             EXPECT_EQ(a.ubound(2), kHi);
         },
         nullptr, 0},
        {"rows past the top of int", [](Variant&) { Variant::array(0, 0, kHi - 1, kHi - 1).insertRows(kHi - 1, 2); },
         nullptr, Err::Overflow},
        {"more rows than an int counts", [](Variant&) { Variant::array(0, 0, kLo, kLo).insertRows(kLo, kHi); }, nullptr,
         Err::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant t = tabla();
        const Variant antes = t;
        EXPECT_EQ(numeroDeError([&] { c.change(t); }), c.error);
        // Compared with a newly made table, so a change that wrote into cells shared with the copy
        // would show here.
        EXPECT_EQ(antes, tabla()) << "a copy taken before stays";
        // These cases worked on an array of their own and left t alone, so there are no rows to
        // compare.
        if (!c.rows)
            continue;
        EXPECT_EQ(filas(t), c.rows);
        // The lower bound stays 1 even when rows go in before the first or all go out; only the
        // upper bound moves.
        EXPECT_EQ(t.lbound(2), 1);
    }
}

TEST(Variant, BoundsNearTheLimitsOfIntCountAndIndexRight)
{
    static constexpr int lo = std::numeric_limits<int>::min();
    // Between these two the difference is 4294967295, which does not fit an int: offsets and sizes
    // worked out in plain int would overflow in the cases below.
    static constexpr int hi = std::numeric_limits<int>::max();
    struct Case
    {
        const char* name;
        std::function<void()> use;
        int error;
    };
    // The refused sizes are just past the limit as well as far past it: -2 to hi is 2147483650
    // cells, and lo to 0 is 2147483649 in one dimension. Overflow is for a size that cannot be
    // counted, SubscriptOutOfRange for an index outside bounds that are valid.
    const Case cases[] = {
        {"top of int: upper bound and last cell",
         [] {
             Variant a = Variant::array(hi - 1, hi);
             EXPECT_EQ(a.ubound(), hi);
             a.at(hi) = Variant("x");
             EXPECT_EQ(a.at(hi).toString(), QStringLiteral("x"));
         },
         0},
        {"top of int: an index at the bottom", [] { (void)Variant::array(hi - 1, hi).at(lo); }, Err::SubscriptOutOfRange},
        {"bottom of int: an index at the top", [] { (void)Variant::array(lo, lo + 1).at(hi); }, Err::SubscriptOutOfRange},
        {"two dimensions at the top of int",
         [] {
             // Two by two cells with the dimensions at opposite ends of int. The last cell gets 7
             // and the first must still be Empty, which shows that the two indexes do not fall on
             // one cell.
             Variant t = Variant::array(hi - 1, hi, lo, lo + 1);
             EXPECT_EQ(t.ubound(1), hi);
             EXPECT_EQ(t.ubound(2), lo + 1);
             t.at(hi, lo + 1) = Variant(std::int32_t(7));
             EXPECT_EQ(t.at(hi, lo + 1).toLong(), 7);
             EXPECT_TRUE(t.at(hi - 1, lo).isEmpty());
         },
         0},
        {"second index at the other end", [] { (void)Variant::array(0, 1, hi - 1, hi).at(0, lo); },
         Err::SubscriptOutOfRange},
        {"more cells than an int counts", [] { (void)Variant::array(lo, hi); }, Err::Overflow},
        {"more cells than an int counts, from -2", [] { (void)Variant::array(-2, hi); }, Err::Overflow},
        {"a dimension of more cells than an int counts", [] { (void)Variant::array(0, 1, lo, 0); }, Err::Overflow},
        {"grown past what an int counts", [] { Variant::array(lo, lo).redimPreserve(hi); }, Err::Overflow},
        {"grown to the top of int",
         [] {
             // Growing by one cell to the largest possible bound is allowed: three cells, although
             // hi + 1 does not exist as an int.
             Variant a = Variant::array(hi - 2, hi - 1);
             a.redimPreserve(hi);
             EXPECT_EQ(a.ubound(), hi);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numeroDeError(c.use), c.error);
    }
}
