/*
 * Rebuilds the text of a box character by character through the key filter and hands it back
 * changed, or refuses it whole.
 */
#include "declarants/FiltroTeclas.h"

#include "kit/GeneralTeclas.h"

#include "platform/text/Windows1252.h"

namespace ulmora::declarantes {

QValidator::State FiltroTeclas::validate(QString& texto, int& posicion) const
{
    (void)posicion;
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        bool ok = false;
        const QByteArray codigo = text::encodeWindows1252(QString(c), &ok);
        if (!ok || codigo.size() != 1)
            return Invalid;
        std::int16_t tecla = General::ValidarTecla(std::int16_t(std::uint8_t(codigo.front())));
        if (m_soloNumeros)
            General::SoloNumeros(tecla);
        // The filter may replace a key; a code below 32 counts as refused, and one such character
        // refuses a whole paste.
        if (tecla < 32)
            return Invalid;
        resultado += text::decodeWindows1252(QByteArray(1, char(tecla)));
    }
    texto = resultado;
    return Acceptable;
}

} // namespace ulmora::declarantes
