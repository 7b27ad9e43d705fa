/*
 * Carries the update-check settings between one shared object and the library, through a
 * cDatosGenerales object that each method creates for its own call.
 */
#include "shell/cActOnline.h"

#include "kit/Automatizacion.h"

namespace ulmora {

cActOnline& cActOnline::instancia()
{
    static cActOnline unico;
    return unico;
}

void cActOnline::ObtenerURLAct()
{
    automation::Object datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    URLAct = datos.call(QStringLiteral("ObtenerURLAct")).toString();
}

void cActOnline::GuardarActOnline()
{
    automation::Object datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Mod);
    datos.call(QStringLiteral("GuardarActOnline"), {automation::Variant(ActOnline)});
}

void cActOnline::LeerActOnline()
{
    automation::Object datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Mod);
    // The field is assigned last, so a failing request leaves ActOnline at its earlier value.
    ActOnline = datos.call(QStringLiteral("ObtenerActOnline")).toInteger();
}

} // namespace ulmora
