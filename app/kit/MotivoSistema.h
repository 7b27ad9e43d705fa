#pragma once

#include <QString>

namespace automation {
class Error;
}

namespace ulmora {

namespace General {

// Why the system refused to read or write a file, in the program's language:
// a full disk, a permission, a read-only disk, a missing file, else the
// system's own text.
// `textoSistema` is the system's text of the failure (a file error's text,
// SQLite's text); `codigo` its errno value where one is known.
QString MotivoSistema(const QString& textoSistema, int codigo = 0);
// The same in the language of the string offset `offset` (0 or 10000).
QString MotivoSistemaEn(const QString& textoSistema, int codigo, int offset);

// The same for a failure's text that may not come from the system at all
// (an error raised by the library): empty unless it names a full disk, a
// permission or a read-only disk.
QString MotivoSistemaReconocido(const QString& texto);

// Why the data engine could not write, when the system refused the write (a
// full disk, a read-only or forbidden file, a failed write), in the language
// of the string offset `offset`; empty for any other error.
QString MotivoEscrituraDatos(const automation::Error& e, int offset);

// Why the system would not let a database be opened or read, in the
// language of the string offset `offset`: from the system's error number
// `codigo` under the failure when it gave one, else from the failure's
// text `textoFallo` (SQLite's or the system's) when it names a reason; else
// the advice to look at the disk's room and the folder's permission, which
// the files SQLite writes beside the data need.
QString MotivoAperturaDatos(const QString& textoFallo, int codigo, int offset);

} // namespace General

} // namespace ulmora
