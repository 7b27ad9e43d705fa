/*
 * Runs validarForeignNif over tables of European tax numbers, one row at a time, and compares each
 * verdict with the one the row expects. The first table goes country by country through numbers
 * that pass and near misses of them; the second keeps to a few numbers and varies how the country
 * and the prefix are written. Both go through runCases, which hands each row to check, where the
 * Qt strings are built and the call is made. The rows share no state, so their order does not
 * matter.
 */
#include "platform/drellwick/ForeignNif.h"

#include <gtest/gtest.h>

using drellwick::validarForeignNif;

namespace {

// The rows are filled by position and the first three fields have the same type, so reordering
// them would still compile while the texts landed in the wrong field.
struct VatCase
{
    const char* name;
    // Passed on as written, blanks and lower case included: " de " has to work as DE, and GR has
    // to give the same answers as EL.
    const char* pais;
    const char* cadena;
    // The verdict for the number and the country together: 136695976 is true with DE and false
    // with US.
    bool expected;
};

// The call takes the number first and the country second, the reverse of the row. Both are
// QString, so swapping them would go unnoticed by the compiler.
bool check(const VatCase& c)
{
    return validarForeignNif(QString::fromUtf8(c.cadena), QString::fromUtf8(c.pais));
}

// One number that passes and one that differs from it in its check digit (or
// breaks a format rule) for every country.
const VatCase kByCountry[] = {
    {"AT", "AT", "U13585627", true},
    {"AT wrong check", "AT", "U13585626", false},
    {"AT without U", "AT", "13585627", false},
    {"BE", "BE", "0776091951", true},
    {"BE wrong check", "BE", "0776091952", false},
    {"BE old nine digits", "BE", "776091951", true},
    {"BE first digit 2", "BE", "2776091951", false},
    {"BG legal", "BG", "175074752", true},
    {"BG legal wrong check", "BG", "175074751", false},
    {"CY", "CY", "10259033P", true},
    {"CY wrong letter", "CY", "10259033Q", false},
    {"CY first digit 2", "CY", "20259033P", false},
    {"CZ legal", "CZ", "25123891", true},
    {"CZ legal wrong check", "CZ", "25123892", false},
    {"CZ birth number", "CZ", "7103192745", true},
    {"CZ birth number wrong", "CZ", "7103192746", false},
    {"CZ birth number bad month", "CZ", "7113192745", false},
    {"DE", "DE", "136695976", true},
    {"DE wrong check", "DE", "136695977", false},
    {"DE leading zero", "DE", "036695976", false},
    {"DK", "DK", "13585628", true},
    {"DK wrong check", "DK", "13585627", false},
    {"EE", "EE", "100931558", true},
    {"EE wrong check", "EE", "100931559", false},
    {"EE not starting 10", "EE", "200931558", false},
    {"EL", "EL", "094259216", true},
    {"EL wrong check", "EL", "094259217", false},
    {"EL old eight digits", "EL", "94259216", true},
    {"ES cif", "ES", "B12345674", true},
    {"ES dni", "ES", "12345678Z", true},
    {"ES wrong letter", "ES", "12345678A", false},
    {"ES without letter", "ES", "12345678", false},
    {"FI", "FI", "20774740", true},
    {"FI wrong check", "FI", "20774741", false},
    {"FR numeric key", "FR", "40303265045", true},
    {"FR numeric key wrong", "FR", "41303265045", false},
    {"FR letter key", "FR", "K7399859412", true},
    {"FR letter key bad siren", "FR", "K7399859413", false},
    {"FR letter key with O", "FR", "O7399859412", false},
    {"HR", "HR", "33392005961", true},
    {"HR wrong check", "HR", "33392005962", false},
    {"HU", "HU", "12892312", true},
    {"HU wrong check", "HU", "12892313", false},
    {"IE", "IE", "6433435F", true},
    {"IE wrong letter", "IE", "6433435E", false},
    {"IE old style", "IE", "8D79739I", true},
    {"IE old style wrong", "IE", "8D79739J", false},
    {"IE new style", "IE", "3628739UA", true},
    {"IE new style wrong second letter", "IE", "3628739UB", false},
    {"IT", "IT", "00743110157", true},
    {"IT wrong check", "IT", "00743110158", false},
    {"IT all zero company", "IT", "00000000000", false},
    {"LT legal", "LT", "119511515", true},
    {"LT legal wrong check", "LT", "119511516", false},
    {"LT twelve digits", "LT", "100001919017", true},
    {"LT twelve digits wrong", "LT", "100001919018", false},
    {"LU", "LU", "15027442", true},
    {"LU wrong check", "LU", "15027443", false},
    {"LV legal", "LV", "40003521600", true},
    {"LV legal wrong check", "LV", "40003521601", false},
    {"LV person", "LV", "16117519997", true},
    {"LV person bad date", "LV", "36137519997", false},
    {"MT", "MT", "11679112", true},
    {"MT wrong check", "MT", "11679113", false},
    {"NL", "NL", "004495445B01", true},
    {"NL wrong check", "NL", "004495446B01", false},
    {"NL without B", "NL", "004495445001", false},
    {"PL", "PL", "8567346215", true},
    {"PL wrong check", "PL", "8567346216", false},
    {"PT", "PT", "501964843", true},
    {"PT wrong check", "PT", "501964842", false},
    {"RO", "RO", "18547290", true},
    {"RO wrong check", "RO", "18547291", false},
    {"RO leading zero", "RO", "08547290", false},
    {"SE", "SE", "556188840401", true},
    {"SE wrong check", "SE", "556188840501", false},
    {"SE without 01", "SE", "556188840402", false},
    {"SI", "SI", "15012557", true},
    {"SI wrong check", "SI", "15012558", false},
    {"SK", "SK", "2022749619", true},
    {"SK wrong check", "SK", "2022749618", false},
    {"GB", "GB", "980780684", true},
    {"GB wrong check", "GB", "980780685", false},
    {"GB branch", "GB", "980780684001", true},
    {"GB government", "GB", "GD001", true},
    {"GB government out of range", "GB", "GD500", false},
    {"XI by the GB rules", "XI", "980780684", true},
};

// Most rows reuse 136695976, which the first table shows to pass for DE, so a refusal here comes
// from the way it is written. AT136695976 with DE fails because the prefix has to agree with the
// country, and 1366959760 fails as the same digits with one more. Blanks around the number are
// accepted, blanks inside it are not.
const VatCase kInput[] = {
    {"prefix repeated in the number", "DE", "DE136695976", true},
    {"prefix repeated, wrong check", "DE", "DE136695977", false},
    {"prefix of another country", "DE", "AT136695976", false},
    {"lower case and blanks", " de ", "  de136695976 ", true},
    {"lower case letters in number", "at", "u13585627", true},
    {"GR taken as EL", "GR", "094259216", true},
    {"EL prefix given with GR", "GR", "EL094259216", true},
    {"ES with prefix", "ES", "ES12345678Z", true},
    {"inner blanks are refused", "DE", "136 695 976", false},
    {"unknown country", "US", "136695976", false},
    {"empty country", "", "136695976", false},
    {"empty number", "DE", "", false},
    {"prefix only", "DE", "DE", false},
    {"too long", "DE", "1366959760", false},
};

// Takes a pair of pointers so that tables of different lengths share one loop; end is one past the
// last row and is not read.
void runCases(const VatCase* begin, const VatCase* end)
{
    for (const VatCase* c = begin; c != end; ++c) {
        // Lasts for one turn of the loop, so a failure carries the name of its own row and of no
        // other.
        SCOPED_TRACE(c->name);
        // An expectation, not an assertion: a wrong verdict is reported and the remaining rows
        // still run.
        EXPECT_EQ(check(*c), c->expected);
    }
}

} // namespace

// Some rows fail on the format, not on the check digit: the Czech birth number 7103192745 has
// month 03 and passes, while 7113192745 has month 13 and is refused. Older short forms count as
// valid, so Belgian 776091951 passes just as 0776091951 does.
TEST(ForeignNif, checksEachCountryFormatAndCheckDigit)
{
    runCases(std::begin(kByCountry), std::end(kByCountry));
}

TEST(ForeignNif, acceptsTheNumberWithOrWithoutItsPrefix)
{
    runCases(std::begin(kInput), std::end(kInput));
}
