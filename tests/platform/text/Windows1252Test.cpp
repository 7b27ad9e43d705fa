/*
 * Converts texts to Windows-1252 bytes and back, and asks which characters belong to the code
 * page. One UTF-16 unit corresponds to one byte, so the length stays the same both ways. A unit
 * the code page lacks becomes '?' and turns `ok` false, but the rest of the text is still
 * converted.
 */
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

using namespace text;

namespace {

TEST(Windows1252, EncodesAndDecodesSpanishText)
{
    struct Case
    {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    // The literal is split after \xF1 because a hex escape takes in the hex digits that follow,
    // and the "a" would be one. In the long rows the accent sits at index 20, inside the block 16
    // to 31, and the euro at index 32, just after two whole blocks.
    const Case cases[] = {
        {"euro", QStringLiteral("€"), QByteArray("\x80")},
        {"eñe", QStringLiteral("ñ"), QByteArray("\xF1")},
        {"capital eñe", QStringLiteral("Ñ"), QByteArray("\xD1")},
        {"ascii with accents", QStringLiteral("Peña ÁÜÇ"), QByteArray("Pe\xF1" "a \xC1\xDC\xC7")},
        {"line end", QStringLiteral("a\r\n"), QByteArray("a\r\n")},
        {"last byte", QStringLiteral("ÿ"), QByteArray("\xFF")},
        // Long texts go 16 characters at a time: an accent inside a later
        // block, and one in the characters after the last whole block.
        {"accent in the second block", QString(20, u'A') + QStringLiteral("ñ") + QString(20, u'B'),
         QByteArray(20, 'A') + "\xF1" + QByteArray(20, 'B')},
        {"accent after the last block", QString(32, u'A') + QStringLiteral("€"), QByteArray(32, 'A') + "\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a flag the encoder never wrote fails the
        // check.
        bool ok = false;
        EXPECT_EQ(encodeWindows1252(c.text, &ok), c.bytes);
        EXPECT_TRUE(ok);
        EXPECT_EQ(decodeWindows1252(c.bytes), c.text);
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Built from a count and a value: for b = 0 this gives one zero byte, where a string
        // literal would give an empty array.
        const QByteArray byte(1, static_cast<char>(b));
        const QString decoded = decodeWindows1252(byte);
        // Stops the test if there is no character, since at(0) below needs one.
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_TRUE(isWindows1252(decoded.at(0)));
        bool ok = false;
        EXPECT_EQ(encodeWindows1252(decoded, &ok), byte);
        EXPECT_TRUE(ok);
    }
}

TEST(Windows1252, DecodesTheRangeThatDiffersFromLatin1)
{
    struct Case
    {
        unsigned char byte;
        char16_t character;
    };
    // The whole 0x80-0x9F row, undefined bytes included.
    const Case cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        // Undefined bytes decode to the control with their own number, 0x81 to U+0081, which lets
        // them round-trip too.
        EXPECT_EQ(decodeWindows1252(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.character)));
    }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case
    {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    // In the last row 17 + 1 + 14 characters fill exactly two blocks, so the bad one at index 17
    // is met in a whole block and not in a remainder.
    const Case cases[] = {
        {"chinese", QStringLiteral("a中b"), QByteArray("a?b")},
        // A C1 control the code page uses for a printable character.
        {"control U+0080", QString(QChar(0x80)), QByteArray("?")},
        {"greek", QStringLiteral("Ω"), QByteArray("?")},
        // Two UTF-16 units, two bytes: the text keeps its counted length.
        {"outside the basic plane", QStringLiteral("x\U0001F600"), QByteArray("x??")},
        {"inside a later block", QString(17, u'a') + QStringLiteral("中") + QString(14, u'b'),
         QByteArray(17, 'a') + "?" + QByteArray(14, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        EXPECT_EQ(encodeWindows1252(c.text, &ok), c.bytes);
        EXPECT_FALSE(ok);
    }
    EXPECT_FALSE(isWindows1252(QChar(0x4E2D)));
    EXPECT_EQ(encodeWindows1252(QStringLiteral("中")), QByteArray("?")); // ok may be omitted
}

} // namespace
