/*
 * Feeds lines of text to validarCaracErrEnImp and compares the whole result, so it shows both
 * which characters are replaced and that the others stay as they were. One test runs a table with
 * an asterisk as the replacement, the other passes a different one.
 */
#include "platform/drellwick/ImportCharacters.h"

#include <gtest/gtest.h>

using drellwick::validarCaracErrEnImp;

namespace {

struct TextCase
{
    const char* name;
    const char16_t* texto;
    const char16_t* expected;
};

// A character outside the basic plane takes two UTF-16 units but gives one asterisk, so the result
// can be shorter than the text. The lone surrogate is written as two joined literals because B is
// a hexadecimal digit and would be read as part of the escape.
const TextCase kCases[] = {
    {"empty line", u"", u""},
    {"plain record line", u"2B2024B12345674 ACME, S.A. [01] 0,00%", u"2B2024B12345674 ACME, S.A. [01] 0,00%"},
    {"allowed symbols and Spanish letters",
     u"_{}~\u00A0\u00A1\u00AA\u00AD\u00B0\u00BA\u00BF\u00C1\u00C7\u00C9\u00CD\u00D1\u00D3\u00D7\u00DA\u00DC"
     u"\u00E1\u00E7\u00E9\u00ED\u00F1\u00F3\u00FA\u00FC",
     u"_{}~\u00A0\u00A1\u00AA\u00AD\u00B0\u00BA\u00BF\u00C1\u00C7\u00C9\u00CD\u00D1\u00D3\u00D7\u00DA\u00DC"
     u"\u00E1\u00E7\u00E9\u00ED\u00F1\u00F3\u00FA\u00FC"},
    {"tab and control characters", u"A\tB\rC\u0001", u"A*B*C*"},
    {"circumflex, grave accent and vertical line", u"^`|", u"***"},
    {"delete", u"A\u007FB", u"A*B"},
    {"accents the files refuse", u"\u00C0\u00C2\u00C3\u00C4\u00D6\u00E0\u00F6", u"*******"},
    {"euro, pound and yen", u"\u20AC\u00A3\u00A5", u"***"},
    {"character beyond Latin-1", u"\u0141\u00D3DZ", u"*\u00D3DZ"},
    {"character outside the basic plane is one", u"A\U0001F600B", u"A*B"},
    {"lone surrogate", u"A\xD800" u"B", u"A*B"},
};

} // namespace

TEST(ImportCharacters, replacesEveryCharacterTheFilesRefuse)
{
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validarCaracErrEnImp(QString::fromUtf16(c.texto), QStringLiteral("*")),
                  QString::fromUtf16(c.expected));
    }
}

TEST(ImportCharacters, usesTheReplacementGiven)
{
    EXPECT_EQ(validarCaracErrEnImp(QStringLiteral("A|B"), QStringLiteral("?")), QStringLiteral("A?B"));
}
