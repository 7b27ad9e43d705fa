// The catalogue database that the build lays down in Tablas/: every table the
// lookups and pick lists read, with complete data in both languages.
#include "SqliteFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Queries the generated 347Lec.mdb and compares what comes back with literals kept here, or one
// table with another. The fixture opens the file anew for each test and nothing is written, so the
// tests can run in any order. Values arrive as text through SqliteFile::query, so numbers and
// counts are compared as strings, and NULL as the marker "<null>". Broad checks of columns, row
// counts and blank names stand beside spot checks of known names, because a wrong name that is
// present and repeated in two tables would pass the broad ones.
struct CountryPair {
    const char* letters;
    // Turned into decimal text without leading zeros for the lookup: 4 for DE is asked for as "4".
    int number;
};

// The library's country code table: letter code and number of every country.
const std::vector<CountryPair> kCountryTable = {
    {"AF", 660}, {"AL", 70}, {"DE", 4}, {"AD", 43}, {"AO", 330}, {"AI", 446},
    {"AG", 459}, {"AN", 478}, {"SA", 632}, {"DZ", 208}, {"AR", 528}, {"AM", 77},
    {"AW", 474}, {"AU", 800}, {"AT", 38}, {"AZ", 78}, {"BS", 453}, {"BH", 640},
    {"BD", 666}, {"BB", 469}, {"BE", 2}, {"BZ", 421}, {"BJ", 284}, {"BM", 413},
    {"BT", 675}, {"BY", 73}, {"BO", 516}, {"BA", 93}, {"BW", 391}, {"BR", 508},
    {"BN", 703}, {"BG", 68}, {"BF", 236}, {"BI", 328}, {"CM", 302}, {"CA", 404},
    {"CL", 512}, {"CN", 720}, {"CY", 600}, {"VA", 45}, {"CO", 480}, {"KM", 375},
    {"CG", 318}, {"KP", 724}, {"KR", 728}, {"CI", 272}, {"CR", 436}, {"HR", 92},
    {"CU", 448}, {"DK", 8}, {"DM", 460}, {"US", 400}, {"EC", 500}, {"EG", 220},
    {"SV", 428}, {"AE", 647}, {"ER", 336}, {"SI", 91}, {"ES", 11}, {"EE", 53},
    {"ET", 334}, {"FM", 823}, {"FJ", 815}, {"PH", 708}, {"FI", 32}, {"FR", 1},
    {"GA", 314}, {"GM", 252}, {"GE", 76}, {"GH", 276}, {"GI", 44}, {"GD", 473},
    {"GR", 9}, {"GL", 406}, {"GT", 416}, {"GN", 260}, {"GQ", 310}, {"GW", 257},
    {"GY", 488}, {"HT", 452}, {"HN", 424}, {"HK", 740}, {"HU", 64}, {"IN", 664},
    {"ID", 700}, {"IR", 616}, {"IQ", 612}, {"IE", 7}, {"IM", 104}, {"IS", 24},
    {"JE", 103}, {"KY", 463}, {"CK", 107}, {"FO", 41}, {"FK", 529}, {"MP", 820},
    {"MH", 824}, {"SB", 805}, {"TC", 454}, {"VG", 468}, {"VI", 457}, {"WF", 811},
    {"IL", 624}, {"IT", 5}, {"JM", 464}, {"JP", 732}, {"JO", 628}, {"KH", 696},
    {"KZ", 79}, {"KE", 345}, {"KG", 83}, {"KI", 812}, {"KW", 636}, {"LA", 684},
    {"LS", 395}, {"LV", 54}, {"LB", 604}, {"LR", 268}, {"LY", 216}, {"LI", 37},
    {"LT", 55}, {"LU", 108}, {"XG", 118}, {"MO", 743}, {"MG", 370}, {"MY", 701},
    {"MW", 386}, {"MV", 667}, {"ML", 232}, {"MT", 46}, {"MA", 204}, {"MU", 373},
    {"MR", 228}, {"YT", 377}, {"MX", 412}, {"MD", 74}, {"MC", 101}, {"MN", 716},
    {"MS", 470}, {"MZ", 366}, {"MM", 676}, {"NA", 389}, {"NR", 803}, {"NP", 672},
    {"NI", 432}, {"NE", 240}, {"NG", 288}, {"NO", 28}, {"NC", 809}, {"NZ", 804},
    {"OM", 649}, {"XN", 921}, {"NL", 3}, {"PK", 662}, {"PW", 825}, {"PA", 442},
    {"PG", 801}, {"PY", 520}, {"PE", 504}, {"PN", 813}, {"PF", 822}, {"PL", 60},
    {"PT", 10}, {"PR", 401}, {"QA", 644}, {"GB", 6}, {"CV", 247}, {"CF", 306},
    {"CZ", 61}, {"DO", 456}, {"SK", 63}, {"RO", 66}, {"RU", 75}, {"RW", 324},
    {"WS", 819}, {"KN", 449}, {"SM", 47}, {"PM", 408}, {"VC", 467}, {"SH", 329},
    {"LC", 465}, {"ST", 311}, {"SN", 248}, {"CS", 94}, {"SC", 355}, {"SL", 264},
    {"SG", 706}, {"SY", 608}, {"SO", 342}, {"LK", 669}, {"ZA", 388}, {"SD", 224},
    {"SE", 30}, {"CH", 39}, {"SR", 492}, {"SZ", 393}, {"TW", 736}, {"TJ", 82},
    {"TZ", 352}, {"TD", 244}, {"IO", 357}, {"TH", 680}, {"TG", 280}, {"TO", 817},
    {"TT", 472}, {"TN", 212}, {"TM", 80}, {"TR", 52}, {"TV", 807}, {"UA", 72},
    {"UG", 350}, {"UY", 524}, {"UZ", 81}, {"VU", 816}, {"VE", 484}, {"VN", 690},
    {"YE", 563}, {"CD", 322}, {"ZM", 378}, {"ZW", 382}, {"PS", 625}, {"OP", 958},
};

class CatalogueDataTest : public ::testing::Test {
protected:
    // SqliteFile opens read-only by default, so a statement that tried to write would throw
    // instead of altering the generated file. A file that cannot be opened throws while the
    // fixture is built, before the test body runs.
    SqliteFile lec{tablasFile("347Lec.mdb")};
};

// An empty text and one made of spaces both give npos, since neither holds a character other than
// a space. The marker that SqliteFile::query puts in place of NULL has to be tested apart, or a
// missing value would count as a name.
bool blankText(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos || text == "<null>";
}

TEST_F(CatalogueDataTest, TablesHaveTheColumnsThatLookupsRead)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
    };
    // Spelling, case and order all count in this comparison, although SQLite itself ignores case
    // in column names: TPaises has "codigo" and TPaisesa "CODIGO".
    const Case cases[] = {
        {"TOperaciones", {"codigo", "descripcionc", "descripcione"}},
        {"TPROVINCIAS", {"PRO_ID", "PRO_CAS", "PRO_EUS"}},
        {"TSIGLASVIA", {"codigo", "CAS", "EUS"}},
        {"TPaises", {"codigo", "PAISCAS", "PAISEUS"}},
        {"TPaisesa", {"CODIGO", "PAISCAS", "PAISEUS"}},
        {"TSiglasPais", {"SIGLASPAIS", "PAIS", "paiseus"}},
        {"tgeneral", {"RutaURL", "URLAct"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lec.columnNames(c.name), c.columns);
    }
}

// The keys are joined in sorted order into one string, so a single comparison catches a gap, a
// duplicate or an extra key: without D the result would be "ABCEFG".
TEST_F(CatalogueDataTest, OperationKeysRunFromAToGWithBothDescriptions)
{
    const auto rows = lec.query(
        "SELECT codigo, descripcionc, descripcione FROM TOperaciones ORDER BY codigo");
    std::string keys;
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        keys += row[0];
        EXPECT_FALSE(blankText(row[1]));
        EXPECT_FALSE(blankText(row[2]));
        // Catches a description copied from one language into the other, which the blank checks
        // would let through.
        EXPECT_NE(row[1], row[2]);
    }
    EXPECT_EQ(keys, "ABCDEFG");
}

TEST_F(CatalogueDataTest, ProvincesAreTheFiftyTwoWithBothNames)
{
    const auto rows = lec.query("SELECT PRO_ID, PRO_CAS, PRO_EUS FROM TPROVINCIAS ORDER BY PRO_ID");
    // Stops the test unless the count is exact, because the loop below indexes rows up to 51
    // without a check of its own.
    ASSERT_EQ(rows.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        // Codes are two digits wide: i = 8 gives "09" and i = 9 gives "10". The fixed width also
        // makes text order the same as numeric order, so row i must hold code i + 1.
        const std::string code = (i < 9 ? "0" : "") + std::to_string(i + 1);
        SCOPED_TRACE(code);
        EXPECT_EQ(rows[i][0], code);
        EXPECT_FALSE(blankText(rows[i][1]));
        EXPECT_FALSE(blankText(rows[i][2]));
    }

    struct Case {
        const char* name;
        const char* spanish;
        const char* basque;
    };
    // Some provinces, such as 20 and 48, have the same name in both columns, which is why the loop
    // above does not ask for the two names to differ as the operations test does.
    const Case cases[] = {
        {"01", "Araba/Álava", "Araba"},
        {"20", "Gipuzkoa", "Gipuzkoa"},
        {"26", "La Rioja", "Errioxa"},
        {"29", "Málaga", "Malaga"},
        {"31", "Navarra", "Nafarroa"},
        {"48", "Bizkaia", "Bizkaia"},
        {"52", "Melilla", "Melilla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = lec.query("SELECT PRO_CAS, PRO_EUS FROM TPROVINCIAS WHERE PRO_ID = ?", {c.name});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][0], c.spanish);
        EXPECT_EQ(found[0][1], c.basque);
    }
}

// Looks each pair up twice, by number in TPaises and by letters in TPaisesa, and wants the same
// two names from both. The row counts complete the check, since lookups alone would not notice
// rows that are absent from kCountryTable.
TEST_F(CatalogueDataTest, CountryTablesHoldEveryPairOfTheCodeTableUnderOneName)
{
    // Guards the literal list itself: a pair dropped from it by mistake would otherwise just go
    // unchecked.
    ASSERT_EQ(kCountryTable.size(), 222u);
    EXPECT_EQ(lec.value("SELECT count(*) FROM TPaises"), "222");
    EXPECT_EQ(lec.value("SELECT count(*) FROM TPaisesa"), "222");
    for (const auto& pair : kCountryTable) {
        SCOPED_TRACE(pair.letters);
        const auto byNumber = lec.query("SELECT PAISCAS, PAISEUS FROM TPaises WHERE codigo = ?",
                                        {std::to_string(pair.number)});
        const auto byLetters = lec.query("SELECT PAISCAS, PAISEUS FROM TPaisesa WHERE CODIGO = ?",
                                         {pair.letters});
        // Both sizes are asserted before the rows are indexed. A failure ends the whole test, so
        // countries later in the list are not reported in that run.
        ASSERT_EQ(byNumber.size(), 1u);
        ASSERT_EQ(byLetters.size(), 1u);
        EXPECT_EQ(byNumber[0], byLetters[0]);
        // Looking at one of the two rows is enough, as they have just been compared whole.
        EXPECT_FALSE(blankText(byLetters[0][0]));
        EXPECT_FALSE(blankText(byLetters[0][1]));
    }
}

TEST_F(CatalogueDataTest, CountryNamesAreRightInBothLanguages)
{
    struct Case {
        const char* name;
        const char* spanish;
        const char* basque;
    };
    // The accented names are compared byte for byte with the UTF-8 text that SQLite returns, so
    // this source has to stay in UTF-8.
    const Case cases[] = {
        {"DE", "Alemania", "Alemania"},
        {"FR", "Francia", "Frantzia"},
        {"GB", "Reino Unido", "Erresuma Batua"},
        {"US", "Estados Unidos", "Ameriketako Estatu Batuak"},
        {"NL", "Países Bajos", "Herbehereak"},
        {"CH", "Suiza", "Suitza"},
        {"JP", "Japón", "Japonia"},
        {"CN", "China", "Txina"},
        {"ES", "España", "Espainia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = lec.query("SELECT PAISCAS, PAISEUS FROM TPaisesa WHERE CODIGO = ?", {c.name});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][0], c.spanish);
        EXPECT_EQ(found[0][1], c.basque);
    }
}

// The first code of a pair is looked up in TSiglasPais and the second in TPaisesa. They are the
// same except for Greece, where the row for EL must carry the names stored under GR.
TEST_F(CatalogueDataTest, EveryEuVatPrefixNamesItsCountry)
{
    // Greece's VAT prefix is EL, its country code GR.
    const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"AT", "AT"}, {"BE", "BE"}, {"BG", "BG"}, {"CY", "CY"}, {"CZ", "CZ"}, {"DE", "DE"},
        {"DK", "DK"}, {"EE", "EE"}, {"EL", "GR"}, {"ES", "ES"}, {"FI", "FI"}, {"FR", "FR"},
        {"HR", "HR"}, {"HU", "HU"}, {"IE", "IE"}, {"IT", "IT"}, {"LT", "LT"}, {"LU", "LU"},
        {"LV", "LV"}, {"MT", "MT"}, {"NL", "NL"}, {"PL", "PL"}, {"PT", "PT"}, {"RO", "RO"},
        {"SE", "SE"}, {"SI", "SI"}, {"SK", "SK"},
    };
    for (const auto& [prefix, country] : prefixes) {
        SCOPED_TRACE(prefix);
        const auto names = lec.query("SELECT PAIS, paiseus FROM TSiglasPais WHERE SIGLASPAIS = ?", {prefix});
        const auto countryNames = lec.query("SELECT PAISCAS, PAISEUS FROM TPaisesa WHERE CODIGO = ?", {country});
        ASSERT_EQ(names.size(), 1u);
        ASSERT_EQ(countryNames.size(), 1u);
        // Compares both languages at once, so a country renamed in TPaisesa must be renamed in
        // TSiglasPais too.
        EXPECT_EQ(names[0], countryNames[0]);
    }
    // XI has no entry in kCountryTable, so its names are compared with literals instead of a row
    // of TPaisesa.
    const auto northernIreland = lec.query("SELECT PAIS, paiseus FROM TSiglasPais WHERE SIGLASPAIS = 'XI'");
    ASSERT_EQ(northernIreland.size(), 1u);
    EXPECT_EQ(northernIreland[0], (SqliteFile::Row{"Irlanda del Norte", "Ipar Irlanda"}));
    // The 27 prefixes above plus XI make 28 rows; adding a prefix to the table means adding it to
    // the list as well.
    EXPECT_EQ(lec.value("SELECT count(*) FROM TSiglasPais"), std::to_string(prefixes.size() + 1));
}

TEST_F(CatalogueDataTest, StreetTypesHaveTwoLetterCodesAndBothNames)
{
    const auto rows = lec.query("SELECT codigo, CAS, EUS FROM TSIGLASVIA");
    // A lower bound, so street types can be added without touching the test. It also catches an
    // empty table, for which the loop below would check nothing.
    EXPECT_GE(rows.size(), 30u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        // The size is in bytes, so a code with a letter outside ASCII would be longer than 2 here.
        EXPECT_EQ(row[0].size(), 2u);
        EXPECT_FALSE(blankText(row[1]));
        EXPECT_FALSE(blankText(row[2]));
    }

    struct Case {
        const char* name;
        const char* spanish;
        const char* basque;
    };
    const Case cases[] = {
        {"CL", "Calle", "Kalea"},       {"AV", "Avenida", "Etorbidea"},
        {"PZ", "Plaza", "Plaza"},       {"PS", "Paseo", "Pasealekua"},
        {"CR", "Carretera", "Errepidea"}, {"BO", "Barrio", "Auzoa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = lec.query("SELECT CAS, EUS FROM TSIGLASVIA WHERE codigo = ?", {c.name});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][0], c.spanish);
        EXPECT_EQ(found[0][1], c.basque);
    }
}

// The codes are asked for in lower case with a plain "=", which in SQLite tells case apart by
// default. Neither the queries nor SqliteFile ask for anything else, so the match has to come from
// how the columns are declared.
TEST_F(CatalogueDataTest, CodesMatchWhateverTheirCase)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"street type", "SELECT CAS FROM TSIGLASVIA WHERE codigo = ?", "cl", "Calle"},
        {"operation key", "SELECT codigo FROM TOperaciones WHERE codigo = ?", "b", "B"},
        {"letter country", "SELECT PAISCAS FROM TPaisesa WHERE CODIGO = ?", "de", "Alemania"},
        {"EU prefix", "SELECT PAIS FROM TSiglasPais WHERE SIGLASPAIS = ?", "fr", "Francia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lec.value(c.sql, {c.code}), c.expected);
    }
}

TEST_F(CatalogueDataTest, ServiceAddressesAreHttpsInTheirRows)
{
    // The submission address is the first column of rows 1 and 2, whatever
    // the column is called; the update address is URLAct of row 1.
    const auto rows = lec.query("SELECT * FROM tgeneral");
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(rows[r][0].rfind("https://", 0), 0u) << rows[r][0];
        // Refuses a row that holds the bare scheme with no address after it.
        EXPECT_GT(rows[r][0].size(), std::string("https://").size());
    }
    // The two rows must lead to different addresses, so one copied over the other fails.
    EXPECT_NE(rows[0][0], rows[1][0]);
    const std::string update = lec.value("SELECT URLAct FROM tgeneral");
    EXPECT_EQ(update.rfind("https://", 0), 0u) << update;
}

} // namespace
