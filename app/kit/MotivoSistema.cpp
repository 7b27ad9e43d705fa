/*
 * Turns a failed file or database operation into a sentence of the string table, in the language
 * that the offset selects. The functions share one classification, sys::systemReason, fed with the
 * failure's text or its error number. MotivoSistemaEn builds the sentence; the others decide
 * whether there is a reason to tell and which of the two inputs it comes from.
 */
#include "kit/MotivoSistema.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/SystemReason.h"

#include <QtGlobal>

#include <sqlite3.h>

#include <cerrno>

namespace ulmora {

namespace General {

QString MotivoSistemaEn(const QString& textoSistema, int codigo, int offset)
{
    const auto texto = [offset](int id) { return TablaCadenas::instancia().texto(id + offset); };
    sys::SystemReason motivo = sys::systemReason(textoSistema);
    // The number is asked only when the text names no known reason; 0 means that no number is
    // known.
    if (motivo == sys::SystemReason::Other && codigo != 0)
        motivo = sys::systemReason(codigo);
    switch (motivo) {
    case sys::SystemReason::NoSpace:
        return texto(424);
    case sys::SystemReason::NoPermission:
        return texto(425);
    case sys::SystemReason::ReadOnly:
        return texto(426);
    case sys::SystemReason::Other:
        break;
    }
    // The system's text of a missing file is in the system's language.
    if (codigo == ENOENT || (!textoSistema.trimmed().isEmpty()
                             && textoSistema.contains(qt_error_string(ENOENT), Qt::CaseInsensitive)))
        return texto(533);
    // Without a text, the system's words for the number fill "%1"; with neither, it is filled with
    // nothing.
    const QString propio =
        textoSistema.trimmed().isEmpty() && codigo != 0 ? qt_error_string(codigo) : textoSistema.trimmed();
    return texto(427).replace(QStringLiteral("%1"), propio);
}

QString MotivoSistema(const QString& textoSistema, int codigo)
{
    return MotivoSistemaEn(textoSistema, codigo, OffsetIdioma);
}

QString MotivoSistemaReconocido(const QString& texto)
{
    return sys::systemReason(texto) == sys::SystemReason::Other ? QString() : MotivoSistema(texto);
}

QString MotivoEscrituraDatos(const automation::Error& e, int offset)
{
    const bool motorDatos = e.number() >= 3000 && e.number() < 4000;
    // SQLite's own words for an I/O error count as a failed write even where systemReason classes
    // them as Other.
    const bool escritura = sys::systemReason(e.description()) != sys::SystemReason::Other
                           || e.description().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)));
    return motorDatos && escritura ? MotivoSistemaEn(e.description(), 0, offset) : QString();
}

QString MotivoAperturaDatos(const QString& textoFallo, int codigo, int offset)
{
    // The data file is there: a file missing is one SQLite could not create
    // beside it.
    if (codigo != 0 && codigo != ENOENT)
        return MotivoSistemaEn(QString(), codigo, offset);
    // Only a number of 0 or ENOENT gets this far, so the text decides alone.
    if (sys::systemReason(textoFallo) != sys::SystemReason::Other)
        return MotivoSistemaEn(textoFallo, 0, offset);
    return TablaCadenas::instancia().texto(524 + offset);
}

} // namespace General

} // namespace ulmora
