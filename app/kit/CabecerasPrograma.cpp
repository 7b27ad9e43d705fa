#include "kit/CabecerasPrograma.h"

namespace ulmora {

namespace General {

namespace {

#define ULMORA_TEXTO(x) #x
#define ULMORA_VALOR(x) ULMORA_TEXTO(x)

// "ulmora/" and the build's version, as many parts as the project gives.
QByteArray AgentePrograma()
{
    QByteArray version;
    for (const char* parte : {ULMORA_VALOR(ULMORA_VERSION_MAJOR), ULMORA_VALOR(ULMORA_VERSION_MINOR),
                              ULMORA_VALOR(ULMORA_VERSION_PATCH), ULMORA_VALOR(ULMORA_VERSION_TWEAK)}) {
        if (*parte == '\0')
            break;
        version += (version.isEmpty() ? "" : ".") + QByteArray(parte);
    }
    return "ulmora/" + version;
}

} // namespace

QList<QPair<QByteArray, QByteArray>> CabecerasPrograma(int offsetIdioma)
{
    return {{"Accept-Language", offsetIdioma != 0 ? "eu" : "es"}, {"User-Agent", AgentePrograma()}};
}

} // namespace General

} // namespace ulmora
