/*
 * Looks up screen texts by id plus language offset, so 177 reads row 10177 in Basque, and joins
 * sentences.
 */
#include "kit/Idioma.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

namespace ulmora {

namespace Idioma {

QString Texto(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

QString Frases(const QString& primera, const QString& segunda)
{
    QString texto = primera.trimmed();
    if (!texto.isEmpty() && !QStringLiteral(".:;?!").contains(texto.back()))
        texto += QLatin1Char('.');
    const QString resto = segunda.trimmed();
    // With one part empty no blank is added, though a lone first sentence keeps its full stop.
    if (texto.isEmpty() || resto.isEmpty())
        return texto + resto;
    return texto + QLatin1Char(' ') + resto;
}

} // namespace Idioma

} // namespace ulmora
