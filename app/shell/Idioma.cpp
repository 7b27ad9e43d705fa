/*
 * Chooses the interface language at start, asking the database only when the program folder's
 * marker gives none, and looks up screen texts in it.
 */
#include "shell/Idioma.h"

#include "shell/Arranque.h"
#include "shell/Automatizacion.h"
#include "shell/Globales.h"
#include "shell/TablaCadenas.h"
#include "shell/cGeneral.h"

namespace Idioma {

void LeerIdioma(const QString& carpetaPrograma)
{
    QString idi = General::IdiomaDeMarcador(carpetaPrograma);
    if (idi.isEmpty())
        idi = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Mod)
                  .call(QStringLiteral("ObtenerIdioma"))
                  .toString();
    cGeneral::instancia().setIDI(idi);
}

QString Texto(int id)
{
    // The offset moves the id to the current language's texts.
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

} // namespace Idioma
