#include "engine/validators/TablaCaracteresValidos.h"

#include "platform/text/Windows1252.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tesmarn {

namespace {

std::array<bool, 256> construirTabla()
{
    std::array<bool, 256> tabla{};
    auto permitir = [&](int desde, int hasta) {
        for (int c = desde; c <= hasta; ++c)
            tabla[size_t(c)] = true;
    };
    permitir(32, 93);   // blank, punctuation, digits, capitals, [ \ ]
    permitir(95, 95);   // _
    permitir(97, 123);  // small letters, {
    permitir(125, 126); // } ~
    for (int c : {160, 161, 170, 173, 176, 186, 191, 193, 199, 201, 205, 209, 211, 215, 218, 220, 225, 231, 233,
                  237, 241, 243, 250, 252})
        tabla[size_t(c)] = true;
    return tabla;
}

} // namespace

const std::array<bool, 256>& TablaCaracteresValidos()
{
    static const std::array<bool, 256> tabla = construirTabla();
    return tabla;
}

bool EsCaracterValido(QChar c)
{
    // Indexed by the character itself: each allowed Windows-1252 code marks the
    // character it decodes to. A character Windows-1252 cannot hold could never
    // be written back to a file of this system, so it is refused rather than
    // taken for "?".
    static const std::vector<bool> porCaracter = [] {
        std::vector<bool> tabla(65536, false);
        for (int codigo = 0; codigo < 256; ++codigo) {
            if (!TablaCaracteresValidos()[size_t(codigo)])
                continue;
            const QString decodificado = text::decodeWindows1252(QByteArray(1, char(codigo)));
            if (decodificado.size() == 1)
                tabla[decodificado[0].unicode()] = true;
        }
        return tabla;
    }();
    return porCaracter[c.unicode()];
}

} // namespace tesmarn
