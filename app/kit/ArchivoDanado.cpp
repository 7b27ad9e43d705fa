/*
 * Builds the message for a database file that cannot be read and finds out which file an engine
 * error is about. AvisoArchivoDanado checks the working data, then the catalogue, and passes the
 * first damaged one to TextoArchivoDanado, which joins its texts through EnIdioma. An empty result
 * means the error is not explained here.
 */
#include "kit/ArchivoDanado.h"

#include "kit/Globales.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DatabaseCopy.h"

#include <QDir>

#include <limits>

namespace ulmora {

namespace General {

QString EnIdioma(const QString& castellano, const QString& euskera, int offset)
{
    if (offset == 0)
        return castellano;
    if (offset == 10000)
        return euskera;
    // Any offset other than 0 and 10000 ends here, not just -1.
    return euskera + QStringLiteral("\n\n") + castellano;
}

QString TextoArchivoDanado(const QString& ruta, bool catalogo, int offset)
{
    // The order matters: entry 0 is the working data and entry 1 the catalogue, as the index below
    // expects. With both languages joined, %1 appears twice, so the path is put in after the
    // joining.
    static const struct
    {
        const char* castellano;
        const char* euskera;
    } textos[] = {
        {"No se puede leer el archivo de datos:\n%1\n\nCopie en su lugar, con ese nombre, una copia de seguridad "
         "(carpeta \"backups\"), o vuelva a instalar el programa.",
         "Ezin da datu-fitxategia irakurri:\n%1\n\nKopiatu haren lekura, izen horrekin, segurtasun kopia bat "
         "(\"backups\" karpeta), edo instalatu berriro programa."},
        {"No se puede leer la base de datos del programa:\n%1\n\nVuelva a instalar el programa.",
         "Ezin da programaren datu-basea irakurri:\n%1\n\nInstalatu berriro programa."},
    };
    const auto& t = textos[catalogo ? 1 : 0];
    // The path is the same in both languages.
    return EnIdioma(QString::fromUtf8(t.castellano), QString::fromUtf8(t.euskera), offset)
        .replace(QStringLiteral("%1"), QDir::toNativeSeparators(ruta));
}

QString AvisoArchivoDanado(const automation::Error& e)
{
    // Other errors leave at once, before the slow reading of the files.
    if (e.number() != dao::ErrorNumber::NotADatabase)
        return QString();
    // The error does not say which file: each is read whole now, which a
    // large one takes seconds for, once, on the way to the message.
    for (const auto& [ruta, catalogo] : {std::pair{RutaMdbMod, false}, std::pair{RutaMdbLec, true}}) {
        // Only the Damaged state counts; any other result moves on to the next file. If both are
        // damaged, only the working data is named.
        if (dao::checkDatabaseWithTables(ruta, {}, std::numeric_limits<qint64>::max()).state
            == dao::DatabaseCheck::Damaged)
            return TextoArchivoDanado(ruta, catalogo, OffsetIdioma);
    }
    return QString();
}

} // namespace General

} // namespace ulmora
