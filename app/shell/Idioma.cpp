#include "shell/Idioma.h"

#include "shell/Arranque.h"
#include "shell/Globales.h"
#include "shell/TablaCadenas.h"

#include "platform/automation/CreateObject.h"

namespace Idioma {

namespace {
QString g_idi;
automation::Variant g_claveDes;

automation::Object datosGenerales(const char* ruta, const QString& valor)
{
    automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
    o.put(QLatin1String(ruta), valor);
    return o;
}
} // namespace

std::int32_t OffsetDe(const QString& idi)
{
    return idi == QLatin1String("E") ? 10000 : 0;
}

const QString& IDI()
{
    return g_idi;
}

void AsignarIDI(const QString& idi)
{
    g_idi = idi;
    ModificarIdioma(idi);
    OffsetIdioma = OffsetDe(idi);
}

void ModificarIdioma(const QString& sIdioma)
{
    datosGenerales("mdbmod", RutaMdbMod).call(QStringLiteral("CambiarIdioma"), {sIdioma});
}

void ObtenerDescripciones()
{
    g_claveDes = datosGenerales("mdblec", RutaMdbLec).call(QStringLiteral("ObtenerDescripciones"), {OffsetIdioma});
}

const automation::Variant& ClaveDesLista()
{
    return g_claveDes;
}

void LeerIdioma(const QString& carpetaPrograma)
{
    QString idi = General::IdiomaDeMarcador(carpetaPrograma);
    if (idi.isEmpty())
        idi = datosGenerales("mdbmod", RutaMdbMod).call(QStringLiteral("ObtenerIdioma")).toString();
    AsignarIDI(idi);
}

QString Texto(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

} // namespace Idioma
