#include "platform/drellwick/ImportCharacters.h"

namespace drellwick {

namespace {

// Codes 160 to 255 of Windows-1252 are the same code points in Unicode, and
// nothing from 127 to 159 is allowed, so the test can run on code points.
bool isAllowed(char32_t c)
{
    if (c >= 32 && c <= 93)
        return true;
    if (c == 95 || (c >= 97 && c <= 123) || c == 125 || c == 126)
        return true;
    switch (c) {
    case 160: case 161: case 170: case 173: case 176: case 186: case 191:
    case 193: case 199: case 201: case 205: case 209: case 211: case 215: case 218: case 220:
    case 225: case 231: case 233: case 237: case 241: case 243: case 250: case 252:
        return true;
    default:
        return false;
    }
}

} // namespace

QString validarCaracErrEnImp(const QString& texto, const QString& reemplazo)
{
    QString result;
    result.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            result += reemplazo;
            ++i;
        } else if (isAllowed(c.unicode())) {
            result += c;
        } else {
            result += reemplazo;
        }
    }
    return result;
}

} // namespace drellwick
