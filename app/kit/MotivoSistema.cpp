#include "kit/MotivoSistema.h"

#include "kit/Idioma.h"

#include "platform/system/SystemReason.h"

#include <QtGlobal>

#include <cerrno>

namespace ulmora {

namespace General {

QString MotivoSistema(const QString& textoSistema, int codigo)
{
    sys::SystemReason motivo = sys::systemReason(textoSistema);
    if (motivo == sys::SystemReason::Other && codigo != 0)
        motivo = sys::systemReason(codigo);
    switch (motivo) {
    case sys::SystemReason::NoSpace:
        return Idioma::Texto(424);
    case sys::SystemReason::NoPermission:
        return Idioma::Texto(425);
    case sys::SystemReason::ReadOnly:
        return Idioma::Texto(426);
    case sys::SystemReason::Other:
        break;
    }
    // The system's text of a missing file is in the system's language.
    if (codigo == ENOENT || (!textoSistema.trimmed().isEmpty()
                             && textoSistema.contains(qt_error_string(ENOENT), Qt::CaseInsensitive)))
        return Idioma::Texto(533);
    const QString propio =
        textoSistema.trimmed().isEmpty() && codigo != 0 ? qt_error_string(codigo) : textoSistema.trimmed();
    return Idioma::Texto(427).replace(QStringLiteral("%1"), propio);
}

QString MotivoSistemaReconocido(const QString& texto)
{
    return sys::systemReason(texto) == sys::SystemReason::Other ? QString() : MotivoSistema(texto);
}

} // namespace General

} // namespace ulmora
