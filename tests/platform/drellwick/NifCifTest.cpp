/*
 * Checks validaNifCif with Spanish personal, foreigner and company numbers. One table holds calls
 * that demand the control character, the other calls that allow it to be absent, and runCases
 * sends both through the same comparison. A last test keeps one number fixed and tries the whole
 * alphabet as its letter. The rows are independent of each other, and each carries its own flag,
 * so a row's meaning does not depend on the table it sits in.
 */
#include "platform/drellwick/NifCif.h"

#include <gtest/gtest.h>

using drellwick::validaNifCif;

namespace {

struct NifCase
{
    const char* name;
    const char16_t* cadena;
    // When true, a number may come without its control character; one that does bring it is still
    // checked, so 12345678A fails either way.
    bool sinLetra;
    bool expected;
};

// Control characters below were worked out by hand from the published rules:
// 12345678 mod 23 = 14 -> Z; 1234567 mod 23 = 19 -> L; 11234567 -> 10 -> X;
// 21234567 -> 1 -> R. CIF digits 1234567 -> control 4 / D; 5881850 -> 1 / A;
// 2826000 -> 8 / H; 0000019 -> 0 / J.
const NifCase kComplete[] = {
    {"dni", u"12345678Z", false, true},
    {"dni with leading zeros", u"00000023T", false, true},
    {"dni lower case and blanks around", u"  12345678z\t", false, true},
    {"dni wrong letter", u"12345678A", false, false},
    {"dni without letter", u"12345678", false, false},
    {"dni of seven digits is not padded", u"1234567L", false, false},
    {"dni of nine digits", u"123456789Z", false, false},
    {"dni all zeros", u"00000000T", false, false},
    {"dni with inner blank", u"1234 5678Z", false, false},
    {"dni with hyphen", u"12345678-Z", false, false},
    {"dni with full-width digits", u"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18Z", false, false},
    {"nie X", u"X1234567L", false, true},
    {"nie Y", u"Y1234567X", false, true},
    {"nie Z", u"Z1234567R", false, true},
    {"nie lower case", u"x1234567l", false, true},
    {"nie wrong letter", u"X1234567Z", false, false},
    {"nie Y checked with its own lead digit", u"Y1234567L", false, false},
    {"nie with eight digits", u"X12345678Z", false, false},
    {"cif digit kind", u"B12345674", false, true},
    {"cif digit kind with letter", u"B1234567D", false, false},
    {"cif digit kind wrong digit", u"B12345675", false, false},
    {"cif A", u"A58818501", false, true},
    {"cif letter kind", u"P1234567D", false, true},
    {"cif letter kind with digit", u"P12345674", false, false},
    {"cif Q", u"Q2826000H", false, true},
    {"cif Q wrong letter", u"Q2826000J", false, false},
    {"cif either kind as digit", u"C12345674", false, true},
    {"cif either kind as letter", u"C1234567D", false, true},
    {"cif either kind wrong", u"C1234567E", false, false},
    {"cif control zero as letter", u"N0000019J", false, true},
    {"cif control zero as digit", u"G00000190", false, true},
    {"cif N letter kind with digit", u"N00000190", false, false},
    {"cif unknown kind letter", u"I12345674", false, false},
    {"cif short", u"B1234567", false, false},
    {"K number, DNI letter of its seven digits", u"K1234567L", false, true},
    {"L number, DNI letter", u"L0000001R", false, true},
    {"M number, DNI letter", u"M1234567L", false, true},
    {"K number, CIF letter kept for stored data", u"K1234567D", false, true},
    {"L number, CIF letter", u"L1234567D", false, true},
    {"M number, CIF letter", u"M1234567D", false, true},
    {"K number, neither letter", u"K1234567Z", false, false},
    {"K number with digit", u"K12345674", false, false},
    {"empty", u"", false, false},
    {"blanks only", u"   ", false, false},
};

// Dropping the control character does not drop the format. A bare DNI may have fewer than eight
// digits, down to 7 alone, but not nine and not all zeros. A bare NIE needs its seven digits, so
// X123456 is refused, and a bare CIF needs a known kind letter, so I1234567 is refused as well.
const NifCase kWithoutLetter[] = {
    {"dni bare eight digits", u"12345678", true, true},
    {"dni bare short", u"1234567", true, true},
    {"dni bare one digit", u"7", true, true},
    {"dni bare with blanks", u" 12345678 ", true, true},
    {"dni bare nine digits", u"123456789", true, false},
    {"dni bare all zeros", u"00000000", true, false},
    {"nie bare", u"X1234567", true, true},
    {"nie bare lower case", u"y1234567", true, true},
    {"nie bare short", u"X123456", true, false},
    {"cif bare", u"B1234567", true, true},
    {"K bare", u"K1234567", true, true},
    {"cif bare unknown letter", u"I1234567", true, false},
    {"cif bare with letter inside", u"B12A4567", true, false},
    {"complete dni still accepted", u"12345678Z", true, true},
    {"complete cif still accepted", u"B12345674", true, true},
    {"complete nie still accepted", u"X1234567L", true, true},
    {"complete dni wrong letter", u"12345678A", true, false},
    {"complete cif wrong digit", u"B12345675", true, false},
    {"empty", u"", true, false},
    {"letters only", u"ABC", true, false},
};

void runCases(const NifCase* begin, const NifCase* end)
{
    for (const NifCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        // Compares without stopping, so one run lists all the rows that went wrong.
        EXPECT_EQ(validaNifCif(QString::fromUtf16(c->cadena), c->sinLetra), c->expected);
    }
}

} // namespace

// For the CIF digits 1234567, the even places add up to 2+4+6=12 and the odd ones, doubled and
// with their digits added, to 2+6+1+5=14. The total 26 lacks 4 to the next ten, hence control 4 or
// its letter D. For 0000019 the total is 10, which gives 0 and not 10, hence the rows ending in 0
// and J. The first letter decides whether the digit, the letter or either is accepted.
TEST(NifCif, checksCompleteNumbersByTheirControlCharacter)
{
    runCases(std::begin(kComplete), std::end(kComplete));
}

// The rows with a complete number guard against the flag turning the control check off altogether.
TEST(NifCif, acceptsNumbersWithoutControlCharacterOnlyWhenAsked)
{
    runCases(std::begin(kWithoutLetter), std::end(kWithoutLetter));
}

// Since 12345678 leaves 14 when divided by 23, Z is its one right letter; the other 25 have to
// fail, among them I, O and U, which are control letters of no DNI.
TEST(NifCif, everyWrongDniLetterFails)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (QChar letter : letters) {
        // The letter becomes a standard string here because the trace needs something the test
        // library can print.
        SCOPED_TRACE(QString(letter).toStdString());
        EXPECT_EQ(validaNifCif(QStringLiteral("12345678") + letter, false), letter == u'Z');
    }
}
