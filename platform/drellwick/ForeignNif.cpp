/*
 * Decides whether a number fits one country's tax number format. The entry point tidies both
 * texts, looks the country up in a table of check functions and runs its check on the whole text,
 * then perhaps once more without a two-character prefix. The checks share small arithmetic helpers
 * that test nothing themselves, so a check must establish length and digits before it calls them.
 */
#include "platform/drellwick/ForeignNif.h"

#include "platform/drellwick/DigitText.h"
#include "platform/drellwick/NifCif.h"

#include <initializer_list>

namespace drellwick {

namespace {

using Check = bool (*)(QStringView);

int d(QStringView s, qsizetype i)
{
    return digitValue(s[i]);
}

// Sum of the first weights.size() digits times their weights.
int weighted(QStringView s, std::initializer_list<int> weights, qsizetype from = 0)
{
    // The caller must guarantee enough digits from `from` on, as d() tests neither the index nor
    // the character.
    int sum = 0;
    qsizetype i = from;
    for (int w : weights)
        sum += w * d(s, i++);
    return sum;
}

// Remainder of a long digit string, read piece by piece.
int modOf(QStringView digits, int m)
{
    // Reducing at each digit keeps the value small, so ten-digit numbers cannot overflow an int:
    // 123 modulo 97 goes 1, 12, 26.
    int r = 0;
    for (QChar c : digits)
        r = (r * 10 + digitValue(c)) % m;
    return r;
}

bool luhnValid(QStringView digits)
{
    // Counts from the right, the last digit undoubled. Subtracting 9 equals adding the two digits
    // of the double. 18 gives 8 + 2 = 10 and passes.
    int sum = 0;
    bool twice = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int v = d(digits, i);
        if (twice) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
        twice = !twice;
    }
    return sum % 10 == 0;
}

// ISO 7064 MOD 11,10: the control digit of `digits`.
int mod11_10(QStringView digits)
{
    int product = 10;
    for (QChar c : digits) {
        int sum = (digitValue(c) + product) % 10;
        // Turning 0 into 10 keeps product from ever becoming 0. For the single digit 1, sum is 1,
        // product 2 and the control digit 9.
        if (sum == 0)
            sum = 10;
        product = (2 * sum) % 11;
    }
    return (11 - product) % 10;
}

bool hasDigits(QStringView s, qsizetype length)
{
    return s.size() == length && allDigits(s);
}

bool validDayMonth(int day, int month)
{
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

bool checkAT(QStringView s)
{
    if (s.size() != 9 || s[0] != u'U' || !allDigits(s.sliced(1)))
        return false;
    const QStringView n = s.sliced(1);
    int sum = 0;
    // Every second digit is doubled and the digits of the result added. U10000005 passes: the sum
    // is 1, plus 4 is 5, and 10 - 5 = 5.
    for (qsizetype i = 0; i < 7; ++i) {
        const int v = d(n, i) * (i % 2 == 0 ? 1 : 2);
        sum += v / 10 + v % 10;
    }
    return (10 - (sum + 4) % 10) % 10 == d(n, 7);
}

bool checkBE(QStringView s)
{
    // Old nine-digit numbers are the ten-digit ones without their leading 0.
    if (s.size() == 9)
        return hasDigits(s, 9) && checkBE(QString(u'0' + s.toString()));
    if (!hasDigits(s, 10) || (s[0] != u'0' && s[0] != u'1'))
        return false;
    // The left side runs from 1 to 97, so a first part divisible by 97 needs 97 as its ending, not
    // 00.
    return 97 - modOf(s.first(8), 97) == s.sliced(8).toInt();
}

bool checkBG(QStringView s)
{
    if (hasDigits(s, 9)) {
        // A remainder of 10 calls for the second set of weights; if that also gives 10, the digit
        // is 0.
        int r = weighted(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        if (r == 10)
            r = weighted(s, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
        return r % 10 == d(s, 8);
    }
    if (!hasDigits(s, 10))
        return false;
    // Ten digits: a personal number, a foreigner's number or another kind.
    const int personal = weighted(s, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11 % 10;
    const int foreigner = weighted(s, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10;
    int other = 11 - weighted(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    if (other == 11)
        other = 0;
    // The number does not say its kind, so matching one of the three rules is enough. In the last
    // rule 10 has no digit and must fail.
    const int last = d(s, 9);
    return personal == last || foreigner == last || (other != 10 && other == last);
}

bool checkCY(QStringView s)
{
    if (s.size() != 9 || !allDigits(s.first(8)) || !s[8].isLetter() || s[8].unicode() > u'Z')
        return false;
    if (!QStringView(u"013459").contains(s[0]))
        return false;
    // Digits in the first, third, fifth and seventh places are swapped for these values. Eight
    // zeros sum to 4, which asks for the letter E.
    static constexpr int odd[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    int sum = 0;
    for (qsizetype i = 0; i < 8; ++i)
        sum += i % 2 == 0 ? odd[d(s, i)] : d(s, i);
    return s[8] == QChar(char16_t(u'A' + sum % 26));
}

bool validBirthDate(QStringView s)
{
    // Women add 50 to the month; since 2004 either may add 20 more.
    int month = s.sliced(2, 2).toInt();
    // The highest offset goes first, or 82 would lose only 50 and be refused. Both 62 and 82
    // become 12.
    if (month > 70)
        month -= 70;
    else if (month > 50)
        month -= 50;
    else if (month > 20)
        month -= 20;
    return validDayMonth(s.sliced(4, 2).toInt(), month);
}

bool checkCZ(QStringView s)
{
    if (hasDigits(s, 8)) {
        if (s[0] == u'9')
            return false;
        const int a = weighted(s, {8, 7, 6, 5, 4, 3, 2}) % 11;
        return (11 - a) % 10 == d(s, 7);
    }
    if (hasDigits(s, 9)) {
        if (s[0] == u'6') {
            // Individuals without a birth number.
            static constexpr int table[] = {8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8};
            // The weights start after the leading 6. The remainder is 0 to 10, so 10 - a stays
            // inside the eleven entries.
            const int a = weighted(s, {8, 7, 6, 5, 4, 3, 2}, 1) % 11;
            return table[10 - a] == d(s, 8);
        }
        // Birth numbers given before 1954 carry no check digit.
        return s.first(2).toInt() < 54 && validBirthDate(s);
    }
    if (hasDigits(s, 10)) {
        if (!validBirthDate(s))
            return false;
        const int r = modOf(s.first(9), 11);
        return (r == 10 ? 0 : r) == d(s, 9);
    }
    return false;
}

bool checkDE(QStringView s)
{
    return hasDigits(s, 9) && s[0] != u'0' && mod11_10(s.first(8)) == d(s, 8);
}

bool checkDK(QStringView s)
{
    return hasDigits(s, 8) && s[0] != u'0'
        && weighted(s, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool checkEE(QStringView s)
{
    return hasDigits(s, 9) && s.startsWith(u"10")
        && (10 - weighted(s, {3, 7, 1, 3, 7, 1, 3, 7}) % 10) % 10 == d(s, 8);
}

bool checkEL(QStringView s)
{
    // Old eight-digit numbers take a leading 0.
    if (hasDigits(s, 8))
        return checkEL(QString(u'0' + s.toString()));
    return hasDigits(s, 9)
        && weighted(s, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == d(s, 8);
}

bool checkES(QStringView s)
{
    return validaNifCif(s.toString(), false);
}

bool checkFI(QStringView s)
{
    if (!hasDigits(s, 8))
        return false;
    const int r = weighted(s, {7, 9, 10, 5, 8, 4, 2}) % 11;
    return r != 1 && (r == 0 ? 0 : 11 - r) == d(s, 7);
}

bool checkFR(QStringView s)
{
    if (s.size() != 11 || !allDigits(s.sliced(2)))
        return false;
    const QStringView siren = s.sliced(2);
    const QStringView key = s.first(2);
    // A numeric key follows from the SIREN: 000000100 leaves 3, and 12 + 3 * 3 = 21, so
    // 21000000100 passes.
    if (allDigits(key))
        return (12 + 3 * modOf(siren, 97)) % 97 == key.toInt();
    // Keys with letters carry no published arithmetic: their characters and
    // the SIREN's own Luhn digit are what can be checked.
    static const QString keyChars = QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
    return keyChars.contains(key[0]) && keyChars.contains(key[1]) && luhnValid(siren);
}

bool checkGB(QStringView s)
{
    if (s.size() == 5 && allDigits(s.sliced(2))) {
        const int n = s.sliced(2).toInt();
        if (s.startsWith(u"GD"))
            return n < 500;
        if (s.startsWith(u"HA"))
            return n >= 500;
        return false;
    }
    if (!hasDigits(s, 9) && !hasDigits(s, 12))
        return false;
    // Only the first nine digits count; the last three of a twelve-digit number are free. The
    // total must divide by 97 as it is or with 55 added: 100000089 and 100000034 both pass.
    const int total = weighted(s, {8, 7, 6, 5, 4, 3, 2}) + s.sliced(7, 2).toInt();
    return total % 97 == 0 || (total + 55) % 97 == 0;
}

bool checkHR(QStringView s)
{
    return hasDigits(s, 11) && mod11_10(s.first(10)) == d(s, 10);
}

bool checkHU(QStringView s)
{
    return hasDigits(s, 8)
        && (10 - weighted(s, {9, 7, 3, 1, 9, 7, 3}) % 10) % 10 == d(s, 7);
}

bool checkIE(QStringView s)
{
    QString n;
    QChar extra;
    const bool oldStyle = s.size() == 8 && isDigit(s[0])
        && ((s[1].unicode() >= u'A' && s[1].unicode() <= u'Z') || s[1] == u'+' || s[1] == u'*')
        && allDigits(s.sliced(2, 5));
    if (oldStyle) {
        // 1X23456L reads as 0234561L.
        n = u'0' + s.sliced(2, 5).toString() + s[0] + s[7];
    } else if ((s.size() == 8 || s.size() == 9) && allDigits(s.first(7))) {
        n = s.first(8).toString();
        if (s.size() == 9)
            extra = s[8];
    } else {
        return false;
    }
    int sum = weighted(n, {8, 7, 6, 5, 4, 3, 2});
    // A ninth letter: W for none, A to I for 1 to 9 in the newer numbers.
    if (!extra.isNull() && extra != u'W') {
        if (extra.unicode() < u'A' || extra.unicode() > u'I')
            return false;
        sum += 9 * (extra.unicode() - u'A' + 1);
    }
    // 1000000H passes with 8, and 1000000QA with 8 + 9 = 17.
    return n[7] == QChar(u"WABCDEFGHIJKLMNOPQRSTUV"[sum % 23]);
}

bool checkIT(QStringView s)
{
    return hasDigits(s, 11) && s.first(7) != u"0000000" && luhnValid(s);
}

bool checkLT(QStringView s)
{
    if (!(hasDigits(s, 9) && s[7] == u'1') && !(hasDigits(s, 12) && s[10] == u'1'))
        return false;
    const qsizetype body = s.size() - 1;
    int sum = 0;
    // Weights run 1 to 9 and start again at 1. If that leaves 10, the second pass starts at 3, and
    // 10 there means 0.
    for (qsizetype i = 0; i < body; ++i)
        sum += (1 + i % 9) * d(s, i);
    int r = sum % 11;
    if (r == 10) {
        sum = 0;
        for (qsizetype i = 0; i < body; ++i)
            sum += (1 + (i + 2) % 9) * d(s, i);
        r = sum % 11 % 10;
    }
    return r == d(s, body);
}

bool checkLU(QStringView s)
{
    return hasDigits(s, 8) && modOf(s.first(6), 89) == s.sliced(6).toInt();
}

bool checkLV(QStringView s)
{
    if (!hasDigits(s, 11))
        return false;
    if (d(s, 0) > 3) {
        // Legal entity.
        int sum = weighted(s, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6});
        // Here remainder 4 would give the unusable check 10; 45 is one more than a multiple of 11,
        // so the remainder becomes 3 and the check 0.
        if (d(s, 0) == 9 && sum % 11 == 4)
            sum -= 45;
        // C++ keeps the sign of the dividend, so 11 is added: remainder 5 gives -2, then 9.
        const int check = ((3 - sum % 11) % 11 + 11) % 11;
        return check != 10 && check == d(s, 10);
    }
    // Natural person: new codes start with 32 and hold no birth date.
    if (s.startsWith(u"32"))
        return true;
    return validDayMonth(s.first(2).toInt(), s.sliced(2, 2).toInt());
}

bool checkMT(QStringView s)
{
    // The last two digits join the sum as one number: 10000034 gives 3 + 34 = 37.
    return hasDigits(s, 8) && s[0] != u'0'
        && (weighted(s, {3, 4, 6, 7, 8, 9}) + s.sliced(6).toInt()) % 37 == 0;
}

// The mod 97 form given to sole traders: "NL" and the whole number with every
// letter read as its place in the alphabet plus 9 must leave 1.
bool nlMod97(QStringView s)
{
    int r = 0;
    auto add = [&r](QChar c) {
        if (isDigit(c)) {
            r = (r * 10 + digitValue(c)) % 97;
        } else {
            // Letters stand for two digits, 10 to 35, hence the shift by 100. The caller must have
            // left only digits and A to Z.
            const int v = c.unicode() - u'A' + 10;
            r = (r * 100 + v) % 97;
        }
    };
    add(u'N');
    add(u'L');
    for (QChar c : s)
        add(c);
    return r == 1;
}

bool checkNL(QStringView s)
{
    if (s.size() != 12 || !allDigits(s.first(9)) || s[9] != u'B' || !allDigits(s.sliced(10)))
        return false;
    const int r = weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // A remainder of 10 has no digit, so such a number can only pass by the mod 97 form.
    return (r != 10 && r == d(s, 8)) || nlMod97(s);
}

bool checkPL(QStringView s)
{
    if (!hasDigits(s, 10))
        return false;
    const int r = weighted(s, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    return r != 10 && r == d(s, 9);
}

bool checkPT(QStringView s)
{
    if (!hasDigits(s, 9) || s[0] == u'0')
        return false;
    int check = 11 - weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (check >= 10)
        check = 0;
    return check == d(s, 8);
}

bool checkRO(QStringView s)
{
    if (s.size() < 2 || s.size() > 10 || !allDigits(s) || s[0] == u'0')
        return false;
    // Zeros in front line the weights up with the right end: 19 becomes 0000000019, 1 * 2 * 10
    // leaves 9, and it passes.
    const QString n = QString(10 - s.size(), u'0') + s.toString();
    return weighted(n, {7, 5, 3, 2, 1, 7, 5, 3, 2}) * 10 % 11 % 10 == d(n, 9);
}

bool checkSE(QStringView s)
{
    return hasDigits(s, 12) && s.endsWith(u"01") && luhnValid(s.first(10));
}

bool checkSI(QStringView s)
{
    if (!hasDigits(s, 8) || s[0] == u'0')
        return false;
    // Remainder 0 gives 11 and is refused, unlike in checkPT; remainder 1 gives 10, written 0.
    int check = 11 - weighted(s, {8, 7, 6, 5, 4, 3, 2}) % 11;
    if (check == 11)
        return false;
    if (check == 10)
        check = 0;
    return check == d(s, 7);
}

bool checkSK(QStringView s)
{
    // The whole ten-digit number must divide by 11; modOf is needed because it may not fit an int.
    return hasDigits(s, 10) && s[0] != u'0'
        && QStringView(u"234789").contains(s[2]) && modOf(s, 11) == 0;
}

struct Country
{
    const char16_t* code;
    Check check;
};

constexpr Country kCountries[] = {
    {u"AT", checkAT}, {u"BE", checkBE}, {u"BG", checkBG}, {u"CY", checkCY},
    {u"CZ", checkCZ}, {u"DE", checkDE}, {u"DK", checkDK}, {u"EE", checkEE},
    {u"EL", checkEL}, {u"ES", checkES}, {u"FI", checkFI}, {u"FR", checkFR},
    {u"GB", checkGB}, {u"HR", checkHR}, {u"HU", checkHU}, {u"IE", checkIE},
    {u"IT", checkIT}, {u"LT", checkLT}, {u"LU", checkLU}, {u"LV", checkLV},
    {u"MT", checkMT}, {u"NL", checkNL}, {u"PL", checkPL}, {u"PT", checkPT},
    {u"RO", checkRO}, {u"SE", checkSE}, {u"SI", checkSI}, {u"SK", checkSK},
    {u"XI", checkGB},
};

} // namespace

bool validarForeignNif(const QString& cadena, const QString& pais)
{
    QString code = pais.trimmed().toUpper();
    if (code == u"GR")
        code = QStringLiteral("EL");
    const QString number = cadena.trimmed().toUpper();
    for (const Country& country : kCountries) {
        if (code != QStringView(country.code))
            continue;
        // The whole text goes first because a prefix can also be part of the number: FR and nine
        // digits has the eleven characters of a French number with the letter key FR, and cutting
        // it would leave nine.
        if (country.check(number))
            return true;
        // Some callers pass the number as printed, prefix included.
        const QStringView rest = QStringView(number).sliced(qMin<qsizetype>(2, number.size()));
        const bool prefixed = number.startsWith(code)
            || (code == u"EL" && number.startsWith(u"GR"));
        return prefixed && country.check(rest);
    }
    return false;
}

} // namespace drellwick
