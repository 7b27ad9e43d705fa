#include "platform/drellwick/NifCif.h"

#include "platform/drellwick/DigitText.h"

namespace drellwick {

namespace {

constexpr char16_t kDniLetters[] = u"TRWAGMYFPDXBNJZSQVHLCKE";
constexpr char16_t kCifLetters[] = u"JABCDEFGHI";

// Letters that open an entity's CIF.
const QString kCifKinds = QStringLiteral("ABCDEFGHJNPQRSUVW");
// Personal numbers of residents without a DNI (K, L, M): their control letter
// is the DNI letter of the seven digits; numbers checked earlier with the CIF
// letter may be stored, so that letter is still accepted.
const QString kPersonalKinds = QStringLiteral("KLM");
// CIF kinds whose control character must be the letter, or must be the digit.
const QString kLetterControl = QStringLiteral("PQRSWN");
const QString kDigitControl = QStringLiteral("ABEH");

QChar dniLetter(quint32 number)
{
    return QChar(kDniLetters[number % 23]);
}

// Control digit of the seven digits of a CIF: the odd positions count the
// digit sum of their double, the even positions their own value.
int cifControl(QStringView sevenDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 7; ++i) {
        const int d = digitValue(sevenDigits[i]);
        if (i % 2 == 0) {
            const int twice = 2 * d;
            sum += twice / 10 + twice % 10;
        } else {
            sum += d;
        }
    }
    return (10 - sum % 10) % 10;
}

int nieLead(QChar c)
{
    switch (c.unicode()) {
    case u'X': return 0;
    case u'Y': return 1;
    case u'Z': return 2;
    default: return -1;
    }
}

bool isAllZero(QStringView digits)
{
    for (QChar c : digits) {
        if (c != u'0')
            return false;
    }
    return true;
}

// A number with its control character: always nine characters.
bool isCompleteValid(QStringView s)
{
    if (s.size() != 9)
        return false;
    const QChar first = s[0];
    const QChar control = s[8];

    if (isDigit(first)) {
        const QStringView number = s.first(8);
        return allDigits(number) && !isAllZero(number)
            && control == dniLetter(number.toUInt());
    }

    const QStringView body = s.sliced(1, 7);
    if (!allDigits(body))
        return false;

    const int lead = nieLead(first);
    if (lead >= 0)
        return control == dniLetter(quint32(lead) * 10000000u + body.toUInt());

    const int digit = cifControl(body);
    const QChar asLetter(kCifLetters[digit]);
    const QChar asDigit(char16_t(u'0' + digit));
    if (kPersonalKinds.contains(first))
        return control == dniLetter(body.toUInt()) || control == asLetter;
    if (kLetterControl.contains(first))
        return control == asLetter;
    if (kDigitControl.contains(first))
        return control == asDigit;
    if (kCifKinds.contains(first))
        return control == asLetter || control == asDigit;
    return false;
}

// A number given without its control character.
bool isBareValid(QStringView s)
{
    if (s.isEmpty())
        return false;
    if (isDigit(s[0]))
        return s.size() <= 8 && allDigits(s) && !isAllZero(s);
    if (s.size() != 8 || !allDigits(s.sliced(1)))
        return false;
    const QChar first = s[0];
    return nieLead(first) >= 0 || kPersonalKinds.contains(first) || kCifKinds.contains(first);
}

} // namespace

bool validaNifCif(const QString& cadena, bool sinLetra)
{
    const QString s = cadena.trimmed().toUpper();
    if (isCompleteValid(s))
        return true;
    return sinLetra && isBareValid(s);
}

} // namespace drellwick
