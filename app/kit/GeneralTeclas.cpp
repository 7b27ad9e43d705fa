/*
 * Filters typed key codes for entry boxes and selects a box's text. A filter answers 0 for a
 * refused key, and the caller must use the code it gets back, since letters may have changed to
 * capitals.
 */
#include "kit/GeneralTeclas.h"

#include "platform/text/Windows1252.h"

#include <QLineEdit>

namespace ulmora {

namespace General {

namespace {
const QString aceptados = QStringLiteral("0123456789ABCDEFGHIJKLMN\u00D1OPQRSTUVWXYZ"
                                         " !$%&()*+,-./:;<=>?\\_\u00BA\u00AA\u00BF\u00A1\u00E7\u00C7");
constexpr std::int16_t teclaEsc = 27;
constexpr std::int16_t teclaEnter = 13;
constexpr std::int16_t teclaRetroceso = 8;
} // namespace

std::int16_t ValidarTecla(std::int16_t KeyAscii)
{
    if (KeyAscii > 0 && KeyAscii < 256) {
        // Capitals are made in Unicode, then turned back into one byte: 241 (ñ) becomes 209 (Ñ). A
        // capital that needs two characters, such as ß giving SS, fails the size test.
        const QString caracter = text::decodeWindows1252(QByteArray(1, char(KeyAscii))).toUpper();
        bool ok = false;
        const QByteArray codigo = text::encodeWindows1252(caracter, &ok);
        if (ok && codigo.size() == 1 && aceptados.contains(caracter))
            return std::int16_t(std::uint8_t(codigo.front()));
    }
    // The control keys are not in the accepted set, so they need this test of their own.
    if (KeyAscii == teclaEsc || KeyAscii == teclaEnter || KeyAscii == teclaRetroceso)
        return KeyAscii;
    return 0;
}

void SoloNumeros(std::int16_t& KeyAscii)
{
    if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == teclaRetroceso))
        KeyAscii = 0;
}

void SeleccionarTexto(QLineEdit* caja)
{
    caja->setSelection(0, int(caja->text().size()));
}

} // namespace General

} // namespace ulmora
