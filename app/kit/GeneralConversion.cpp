/*
 * Converts between stored values and the text of number boxes. CB and BC both read text through
 * numero, which raises TypeMismatch for text that is no number; CB passes that on with its name in
 * front, while BC takes it as 0.
 */
#include "kit/GeneralConversion.h"

#include "platform/text/BasicStrings.h"
#include "platform/text/NumberFormat.h"

#include <cmath>

namespace ulmora {

namespace General {

using automation::Error;
using automation::Variant;
namespace ErrorNumber = automation::ErrorNumber;

namespace {

// The number a value holds, read with the Spanish conventions when it is text.
double numero(const Variant& valor)
{
    if (valor.type() != automation::VarType::String)
        return valor.toDouble();
    double resultado = 0;
    if (!text::parseSpanish(valor.toString().trimmed(), &resultado))
        throw automation::runtimeError(ErrorNumber::TypeMismatch);
    return resultado;
}

} // namespace

void Relanzar(const Error& e, const QString& quien)
{
    // Each handler the error crosses adds its name on a line above the earlier description, so the
    // outermost one comes first.
    throw Error(e.number(), e.source(), quien + QStringLiteral("\r\n") + e.description());
}

Variant CB(Variant& valor)
{
    try {
        // Null is returned as Null, neither blanked nor turned into 0.
        if (valor.isNull())
            return valor;
        // Arrays skip the blank test and go on to numero.
        if (!valor.isArray() && text::Trim(valor.toString()).isEmpty())
            valor = Variant(std::int16_t(0));
        if (std::abs(numero(valor)) == 0)
            return Variant(QString());
        return valor;
    } catch (const Error& e) {
        Relanzar(e, QStringLiteral("General.CB"));
    }
}

double BC(const Variant& valor)
{
    try {
        if (valor.type() == automation::VarType::String && valor.toString().isEmpty())
            return 0;
        if (valor.isEmpty())
            return 0;
        return numero(valor);
    } catch (const Error& e) {
        // Only a mismatch becomes 0, so "abc" counts as 0 while other errors still reach the
        // caller.
        if (e.number() == ErrorNumber::TypeMismatch)
            return 0;
        Relanzar(e, QStringLiteral("General.BC"));
    }
}

} // namespace General

} // namespace ulmora
