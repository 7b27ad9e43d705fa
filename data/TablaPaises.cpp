/*
 * Holds a fixed table of country codes and translates a code between its two-letter and numeric
 * forms. A compile-time check proves the rows well formed and unique, which lets
 * ConvertirCodigoPais stop at the first match in either direction. Numeric input goes through
 * leerNumero, a lenient reader, while letters are compared exactly. The two form tests look at a
 * single character and do not consult the table, so a positive answer does not mean that the code
 * exists.
 */
#include "data/TablaPaises.h"

#include "platform/text/BasicStrings.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tesmarn {

namespace {

// The size is written out: a row added without raising 222 does not compile, and a size raised
// without a row leaves a null letras that the check below cannot evaluate.
constexpr std::array<FilaPais, 222> kPaises = {{
    {"AF", 660}, {"AL", 70}, {"DE", 4}, {"AD", 43}, {"AO", 330}, {"AI", 446}, {"AG", 459}, {"AN", 478},
    {"SA", 632}, {"DZ", 208}, {"AR", 528}, {"AM", 77}, {"AW", 474}, {"AU", 800}, {"AT", 38}, {"AZ", 78},
    {"BS", 453}, {"BH", 640}, {"BD", 666}, {"BB", 469}, {"BE", 2}, {"BZ", 421}, {"BJ", 284}, {"BM", 413},
    {"BT", 675}, {"BY", 73}, {"BO", 516}, {"BA", 93}, {"BW", 391}, {"BR", 508}, {"BN", 703}, {"BG", 68},
    {"BF", 236}, {"BI", 328}, {"CM", 302}, {"CA", 404}, {"CL", 512}, {"CN", 720}, {"CY", 600}, {"VA", 45},
    {"CO", 480}, {"KM", 375}, {"CG", 318}, {"KP", 724}, {"KR", 728}, {"CI", 272}, {"CR", 436}, {"HR", 92},
    {"CU", 448}, {"DK", 8}, {"DM", 460}, {"US", 400}, {"EC", 500}, {"EG", 220}, {"SV", 428}, {"AE", 647},
    {"ER", 336}, {"SI", 91}, {"ES", 11}, {"EE", 53}, {"ET", 334}, {"FM", 823}, {"FJ", 815}, {"PH", 708},
    {"FI", 32}, {"FR", 1}, {"GA", 314}, {"GM", 252}, {"GE", 76}, {"GH", 276}, {"GI", 44}, {"GD", 473},
    {"GR", 9}, {"GL", 406}, {"GT", 416}, {"GN", 260}, {"GQ", 310}, {"GW", 257}, {"GY", 488}, {"HT", 452},
    {"HN", 424}, {"HK", 740}, {"HU", 64}, {"IN", 664}, {"ID", 700}, {"IR", 616}, {"IQ", 612}, {"IE", 7},
    {"IM", 104}, {"IS", 24}, {"JE", 103}, {"KY", 463}, {"CK", 107}, {"FO", 41}, {"FK", 529}, {"MP", 820},
    {"MH", 824}, {"SB", 805}, {"TC", 454}, {"VG", 468}, {"VI", 457}, {"WF", 811}, {"IL", 624}, {"IT", 5},
    {"JM", 464}, {"JP", 732}, {"JO", 628}, {"KH", 696}, {"KZ", 79}, {"KE", 345}, {"KG", 83}, {"KI", 812},
    {"KW", 636}, {"LA", 684}, {"LS", 395}, {"LV", 54}, {"LB", 604}, {"LR", 268}, {"LY", 216}, {"LI", 37},
    {"LT", 55}, {"LU", 108}, {"XG", 118}, {"MO", 743}, {"MG", 370}, {"MY", 701}, {"MW", 386}, {"MV", 667},
    {"ML", 232}, {"MT", 46}, {"MA", 204}, {"MU", 373}, {"MR", 228}, {"YT", 377}, {"MX", 412}, {"MD", 74},
    {"MC", 101}, {"MN", 716}, {"MS", 470}, {"MZ", 366}, {"MM", 676}, {"NA", 389}, {"NR", 803}, {"NP", 672},
    {"NI", 432}, {"NE", 240}, {"NG", 288}, {"NO", 28}, {"NC", 809}, {"NZ", 804}, {"OM", 649}, {"XN", 921},
    {"NL", 3}, {"PK", 662}, {"PW", 825}, {"PA", 442}, {"PG", 801}, {"PY", 520}, {"PE", 504}, {"PN", 813},
    {"PF", 822}, {"PL", 60}, {"PT", 10}, {"PR", 401}, {"QA", 644}, {"GB", 6}, {"CV", 247}, {"CF", 306},
    {"CZ", 61}, {"DO", 456}, {"SK", 63}, {"RO", 66}, {"RU", 75}, {"RW", 324}, {"WS", 819}, {"KN", 449},
    {"SM", 47}, {"PM", 408}, {"VC", 467}, {"SH", 329}, {"LC", 465}, {"ST", 311}, {"SN", 248}, {"CS", 94},
    {"SC", 355}, {"SL", 264}, {"SG", 706}, {"SY", 608}, {"SO", 342}, {"LK", 669}, {"ZA", 388}, {"SD", 224},
    {"SE", 30}, {"CH", 39}, {"SR", 492}, {"SZ", 393}, {"TW", 736}, {"TJ", 82}, {"TZ", 352}, {"TD", 244},
    {"IO", 357}, {"TH", 680}, {"TG", 280}, {"TO", 817}, {"TT", 472}, {"TN", 212}, {"TM", 80}, {"TR", 52},
    {"TV", 807}, {"UA", 72}, {"UG", 350}, {"UY", 524}, {"UZ", 81}, {"VU", 816}, {"VE", 484}, {"VN", 690},
    {"YE", 563}, {"CD", 322}, {"ZM", 378}, {"ZW", 382}, {"PS", 625}, {"OP", 958},
}};

constexpr bool sinRepetidos()
{
    for (std::size_t i = 0; i < kPaises.size(); ++i) {
        // 958 is the highest number in the table, so a row with a larger one needs this limit
        // raised too. The lower limit keeps out 0, which leerNumero answers for text without
        // digits and which must match no country.
        if (std::string_view(kPaises[i].letras).size() != 2 || kPaises[i].numero < 1 || kPaises[i].numero > 958)
            return false;
        for (std::size_t j = i + 1; j < kPaises.size(); ++j) {
            // string_view compares the characters; comparing the const char* values would compare
            // addresses.
            if (std::string_view(kPaises[i].letras) == std::string_view(kPaises[j].letras)
                || kPaises[i].numero == kPaises[j].numero)
                return false;
        }
    }
    return true;
}
static_assert(sinRepetidos(), "each letter code and each number occurs once");

// Reads the number at the start of a text as stored country codes are read:
// leading blanks skipped, then digits with an optional fraction, up to
// the first character that cannot continue the number; no digits read as 0.
double leerNumero(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()
           && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t') || text.at(i) == QLatin1Char('\n')))
        ++i;
    double value = 0.0;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        value = value * 10.0 + (text.at(i).unicode() - '0');
        ++i;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        double scale = 0.1;
        for (++i; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
            // Each further digit weighs a tenth of the one before: "4.0" stays 4 and still finds a
            // row, while "4.5" equals no whole number.
            value += (text.at(i).unicode() - '0') * scale;
            scale /= 10.0;
        }
    }
    return value;
}

} // namespace

std::span<const FilaPais> TablaPaises()
{
    // The span points into the constant array, so it stays valid for the whole run.
    return kPaises;
}

int CantidadPaises()
{
    return int(kPaises.size());
}

QString ConvertirCodigoPais(const QString& code, int mode)
{
    // Only blanks: the codes come from fixed-width fields padded with blanks.
    const QString trimmed = text::Trim(code);
    // A code of three blanks returns as those three blanks, whereas an unknown code returns as a
    // single one.
    if (trimmed.isEmpty())
        return code;

    if (mode == 0) {
        // The untrimmed code will do, because leerNumero skips leading blanks and stops at
        // trailing ones. "004" gives "DE"; "ES" reads as 0 and finds nothing.
        const double number = leerNumero(code);
        for (const FilaPais& fila : kPaises) {
            if (double(fila.numero) == number)
                return QString::fromLatin1(fila.letras);
        }
    } else {
        for (const FilaPais& fila : kPaises) {
            // Case matters: "ES" gives "11" but "es" matches no row. The number comes back
            // unpadded, so "004" turned into "DE" returns as "4".
            if (trimmed == QLatin1String(fila.letras))
                return QString::number(fila.numero);
        }
    }
    return QStringLiteral(" ");
}

bool EnFormaNumerica(QChar ultimo)
{
    return ultimo >= QLatin1Char('0') && ultimo <= QLatin1Char('9');
}

bool EnFormaLetras(QChar ultimo)
{
    // A blank counts here, so "4 " is taken for letters although it begins with a digit.
    // Lower-case letters fit neither form.
    return (ultimo >= QLatin1Char('A') && ultimo <= QLatin1Char('Z')) || ultimo == QLatin1Char(' ');
}

} // namespace tesmarn
