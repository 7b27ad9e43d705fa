#include "data/CamposFichero.h"

#include "data/TablaPaises.h"
#include "platform/text/BasicStrings.h"
#include "platform/text/NumberFormat.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tesmarn {

using automation::Error;
using automation::runtimeError;
namespace ErrorNumber = automation::ErrorNumber;

namespace {

struct Entero
{
    bool negativo = false;
    QString digitos; // no leading zeros; "0" for zero
};

// Rounds a finite value to a whole number, halves away from zero. Values are
// rounded on their 15-digit decimal form, so 2.4999999999999996 (what 2.5
// becomes after some arithmetic) rounds as the 2.5 it stands for. Whole
// values and values too large to keep a fraction digit in that form are
// rounded exactly.
Entero redondear(double value)
{
    Entero result;
    const double magnitude = std::fabs(value);
    char buffer[400];
    // d.dddddddddddddde±XX: 15 significant digits and the exponent.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const int exponent = std::atoi(buffer + 17);
    if (magnitude == std::trunc(magnitude) || exponent > 13) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(magnitude));
        result.digitos = QString::fromLatin1(buffer);
    } else {
        char digits[15];
        digits[0] = buffer[0];
        for (int i = 1; i < 15; ++i)
            digits[i] = buffer[i + 1];
        long long whole = 0;
        char next = '0';
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                whole = whole * 10 + (digits[i] - '0');
            next = digits[exponent + 1]; // exponent <= 13 here
        } else if (exponent == -1) {
            next = digits[0];
        }
        if (next >= '5')
            ++whole;
        result.digitos = QString::number(whole);
    }
    result.negativo = value < 0 && result.digitos != QLatin1String("0");
    return result;
}

QString rellenarIzquierda(const QString& digits, int width, const QString& pad)
{
    if (pad.isEmpty() || digits.size() >= width)
        return digits;
    return QString(width - digits.size(), pad.at(0)) + digits;
}

void comprobarAncho(int width)
{
    if (width < 0)
        throw runtimeError(ErrorNumber::InvalidProcedureCall);
}

QString posiciones(int width)
{
    return width == 1 ? QStringLiteral("1 posición") : QStringLiteral("%1 posiciones").arg(width);
}

Error noCabe(double value, int width, const QString& campo, const QString& motivo = QString())
{
    return Error(ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                 QStringLiteral("El valor %1 no cabe en el campo %2 (%3)%4.")
                     .arg(text::numberText(value), campo, posiciones(width), motivo));
}

Error noEsNumero(const QString& campo)
{
    return Error(ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                 QStringLiteral("El valor del campo %1 no es un número finito.").arg(campo));
}

} // namespace

double BC(const automation::Variant& value)
{
    try {
        // Trimming Null gave Null, which never equals "": a Null value goes on
        // and fails in the text conversion below.
        if (!value.isNull() && text::Trim(value.toString()).isEmpty())
            return 0.0;
        const QString text = value.toString();
        for (const QChar c : text) {
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
                return 0.0;
        }
        try {
            return value.toDouble();
        } catch (const Error& e) {
            if (e.number() != ErrorNumber::TypeMismatch)
                throw;
            // A well-formed whole number that still does not convert is too
            // large, not "no number": that is an overflow, not a silent 0.
            static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
            if (wholeNumber.match(text).hasMatch())
                throw runtimeError(ErrorNumber::Overflow);
            return 0.0;
        }
    } catch (const Error& e) {
        throw e.withLabel(QStringLiteral("General.BC\r\n"));
    }
}

QString FormatearNumero(double value, int width, const QString& pad)
{
    comprobarAncho(width);
    if (!std::isfinite(value))
        throw runtimeError(ErrorNumber::Overflow);
    const Entero n = redondear(value);
    const QString digits = rellenarIzquierda(n.digitos, width, pad);
    return n.negativo ? QLatin1Char('-') + digits : digits;
}

QString RellenarDerecha(const QString& text, int width, const QString& pad)
{
    comprobarAncho(width);
    QString result = text.left(width);
    if (result.size() < width) {
        if (pad.isEmpty())
            throw runtimeError(ErrorNumber::InvalidProcedureCall);
        result.append(QString(width - result.size(), pad.at(0)));
    }
    return result;
}

QString ObtenerSigno(double amount, int flag)
{
    if (amount < 0)
        return flag == 0 ? QStringLiteral("N") : QStringLiteral("-");
    return QString();
}

QString FormatearImporte(double amount, int width, const QString& pad)
{
    return FormatearNumero(std::fabs(amount), width, pad);
}

QString ConvertirClaveOperacion(const QString& key)
{
    const QString upper = key.toUpper();
    if (upper.size() == 1) {
        switch (upper.at(0).unicode()) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E': return key;
        case 'F': return QStringLiteral("B");
        case 'G': return QStringLiteral("A");
        default: break;
        }
    }
    return QString();
}

QString ConvertirProvinciaPais(const QString& field)
{
    if (text::Trim(field.left(2)).toUpper() != QLatin1String("99")) {
        QString result = text::Trim(field);
        if (result.size() < 5)
            result.append(QString(5 - result.size(), QLatin1Char(' ')));
        return result;
    }
    // The country as the program's own file of those years writes it: its
    // number in three digits, "99001" for France; letters the table does not
    // hold leave the three columns blank, a country missing.
    const QString numero = ConvertirCodigoPais(field.right(2), 1).trimmed();
    if (numero.isEmpty())
        return QStringLiteral("99") + QString(3, QLatin1Char(' '));
    return QStringLiteral("99") + rellenarIzquierda(numero, 3, QStringLiteral("0"));
}

QString FormatearNumeroCampo(double value, int width, const QString& campo)
{
    comprobarAncho(width);
    if (!std::isfinite(value))
        throw noEsNumero(campo);
    const Entero n = redondear(value);
    if (n.negativo)
        throw noCabe(value, width, campo, QStringLiteral(": el campo no admite negativos"));
    if (n.digitos.size() > width)
        throw noCabe(value, width, campo);
    return rellenarIzquierda(n.digitos, width, QStringLiteral("0"));
}

QString FormatearImporteCampo(double amount, int width, const QString& campo)
{
    comprobarAncho(width);
    if (!std::isfinite(amount))
        throw noEsNumero(campo);
    const Entero n = redondear(std::fabs(amount));
    if (n.digitos.size() > width)
        throw noCabe(amount, width, campo);
    return rellenarIzquierda(n.digitos, width, QStringLiteral("0"));
}

} // namespace tesmarn
