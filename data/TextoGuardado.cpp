/*
 * Applies one write rule to a text; SinCambio is settled first, so it alone lets an empty text
 * through.
 */
#include "data/TextoGuardado.h"

#include "data/CargarBuffer.h"

namespace tesmarn {

QString AplicarRegla(const QString& text, ReglaTexto regla)
{
    if (regla == ReglaTexto::SinCambio)
        return text;
    if (text.isEmpty())
        return QStringLiteral(" ");
    return regla == ReglaTexto::BlancoSinComillas ? QuitarComillas(text) : text;
}

} // namespace tesmarn
