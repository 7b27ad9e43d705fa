/*
 * Checks the text of import fields and reads numbers out of it. A failed check adds its code to
 * the error list and lets the import go on; nothing here throws, and two checks also return
 * whether the value passed. The readers differ in how they treat bad text: LeerNumero and
 * LeerDigitos return nothing, LeerBC returns 0, and LeerNumeroInicial keeps the number at the
 * start.
 */
#include "engine/validators/ComprobacionesCampo.h"

#include "platform/text/BasicStrings.h"

#include <cmath>
#include <limits>

namespace tesmarn::Importacion {

void ComprobarLongitudMinima(const QString& valor, ListaErroresImportacion& lista, int limite, qint32 codigo)
{
    // Counts every character, spaces included.
    if (valor.size() < limite)
        lista.Agregar(codigo, valor);
}

void ComprobarObligatorio(const QString& valor, ListaErroresImportacion& lista, qint32 codigo)
{
    if (EsBlanco(valor))
        lista.Agregar(codigo, valor);
}

void ComprobarObligatorioSinValor(const QString& valor, ListaErroresImportacion& lista, qint32 codigo)
{
    // The entry carries an empty text, where ComprobarObligatorio passes on the blanks it found.
    if (EsBlanco(valor))
        lista.Agregar(codigo, QString());
}

bool ComprobarNumerico(const QString& valor, ListaErroresImportacion& lista, qint32 codigo)
{
    // An empty text passes, because SoloDigitos finds no wrong character in it;
    // ComprobarObligatorio is the check that reports it.
    if (SoloDigitos(valor))
        return true;
    lista.Agregar(codigo, valor);
    return false;
}

void ComprobarNoNegativo(const QString& valor, ListaErroresImportacion& lista, qint32 codigo)
{
    // Text that is not a number adds no error here, and "-0" does not count as negative.
    const std::optional<double> numero = LeerNumero(valor);
    if (numero && *numero < 0)
        lista.Agregar(codigo, valor);
}

bool ComprobarLongitudRegistro(const BufferValores& buffer, ListaErroresImportacion& lista, int limite,
                               qint32 codigo)
{
    qint64 suma = 0;
    // Row 0 holds no field, so the sum starts at 1. A sum equal to the limit still passes.
    for (int fila = 1; fila <= buffer.UltimaFila(); ++fila)
        suma += buffer.Texto(fila).size();
    if (suma <= limite)
        return true;
    lista.Agregar(codigo, QString());
    return false;
}

bool EsBlanco(const QString& valor)
{
    // Only the space counts as blank: a tab makes the value non-blank, while an empty text is
    // blank.
    for (QChar c : valor)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool SoloDigitos(const QString& valor)
{
    // Compares with '0' to '9' directly, so digits of other scripts are refused.
    for (QChar c : valor)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<double> LeerNumero(const QString& valor)
{
    const QString t = text::Trim(valor);
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    double numero = 0;
    // Zero means that the decimal point has not been seen. For "-12.5" the digits give 12, the
    // point sets 0.1, the 5 adds 0.5, and the sign makes -12.5. A second point or any other
    // character ends in no value.
    double escala = 0;
    int digitos = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digitos;
            if (escala == 0) {
                numero = numero * 10 + c.digitValue();
            } else {
                numero += c.digitValue() * escala;
                escala /= 10;
            }
        } else if (c == QLatin1Char('.') && escala == 0) {
            escala = 0.1;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text with no digit, such as "", "-" or ".", and a run of digits too long for a
    // double.
    if (digitos == 0 || !std::isfinite(numero))
        return std::nullopt;
    return negativo ? -numero : numero;
}

std::optional<qint64> LeerDigitos(const QString& valor)
{
    // Eighteen nines still fit in 64 bits, so the loop below cannot overflow.
    if (valor.isEmpty() || valor.size() > 18 || !SoloDigitos(valor))
        return std::nullopt;
    qint64 numero = 0;
    for (QChar c : valor)
        numero = numero * 10 + c.digitValue();
    return numero;
}

qint64 LeerBC(const QString& valor)
{
    // Blank, non-numeric and overlong texts all give 0, so the caller cannot tell them from a real
    // zero.
    return LeerDigitos(text::Trim(valor)).value_or(0);
}

qint64 LeerNumeroInicial(const QString& valor)
{
    // Leading spaces and a minus are accepted, a plus is not: "  -12AB" gives -12 and "+5" gives
    // 0.
    int i = 0;
    while (i < valor.size() && valor[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < valor.size() && valor[i] == QLatin1Char('-')) {
        negativo = true;
        ++i;
    }
    qint64 numero = 0;
    for (; i < valor.size() && valor[i] >= QLatin1Char('0') && valor[i] <= QLatin1Char('9'); ++i) {
        // Stops before a further digit could overflow; the digits read so far are the result.
        if (numero > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        numero = numero * 10 + valor[i].digitValue();
    }
    return negativo ? -numero : numero;
}

QString FormatearCeros(const QString& valor, int digitos)
{
    // The number is parsed first, which drops its own zeros: with 3 digits, "7" gives "007" and
    // "0012" gives "012". A longer number such as "12345" is not cut, and text that is empty or
    // not all digits comes back unchanged.
    const std::optional<qint64> numero = LeerDigitos(valor);
    if (!numero)
        return valor;
    return QString::number(*numero).rightJustified(digitos, QLatin1Char('0'));
}

} // namespace tesmarn::Importacion
