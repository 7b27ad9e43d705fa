/*
 * Offers the tax number checks, the import clean-up and the online help by name to automation
 * callers. Entries in the member list unpack the arguments, then call a plain function, set or
 * read a property, or run a help hook. The language and parent set through properties stay on the
 * object and travel with the help calls, while the hooks are shared by all objects and must be
 * installed before a help call has any effect.
 */
#include "platform/drellwick/cMiscelaneos.h"

#include "platform/automation/ClassRegistry.h"
#include "platform/drellwick/ForeignNif.h"
#include "platform/drellwick/ImportCharacters.h"
#include "platform/drellwick/NifCif.h"

namespace drellwick {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cMiscelaneos, "Drellwick.cMiscelaneos");

namespace {
cMiscelaneos::AsistenciaEnLinea g_asistencia;
} // namespace

void cMiscelaneos::instalarAsistencia(const AsistenciaEnLinea& asistencia)
{
    g_asistencia = asistencia;
}

const std::vector<automation::Member<cMiscelaneos>>& cMiscelaneos::members()
{
    using Self = cMiscelaneos;
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    static const std::vector<automation::Member<Self>> list{
        {"ValidaNifCif", CallKind::Method,
         [](Self&, Arguments& a) {
             const Variant& sinLetra = automation::argument(a, 1);
             // An empty flag counts as false, so the control character is then required.
             return Variant(validaNifCif(requiredArgument(a, 0).toString(), !sinLetra.isEmpty() && sinLetra.toBool()));
         }},
        {"ValidarForeignNIf", CallKind::Method,
         [](Self&, Arguments& a) {
             return Variant(validarForeignNif(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toString()));
         }},
        {"ValidarCaracErrEnImp", CallKind::Method,
         [](Self&, Arguments& a) {
             return Variant(validarCaracErrEnImp(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toString()));
         }},
        {"idioma", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.idioma = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        // The tax department's name for the printed headers: Basque for
        // idioma 1000, Spanish otherwise.
        {"Mirvalta", CallKind::PropertyGet,
         [](Self& s, Arguments&) {
             return Variant(s.idioma == 1000 ? QStringLiteral("Ogasun eta Finantza Saila")
                                             : QStringLiteral("Departamento de Hacienda y Finanzas"));
         }},
        {"Parent", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             // Passing through double is exact for whole numbers up to 2^53.
             s.Parent = qintptr(requiredArgument(a, 0).toDouble());
             return Variant();
         }},
        {"AccesoAyuOnline", CallKind::Method,
         [](Self& s, Arguments&) {
             // Without an installed hook the call does nothing and still returns a default
             // Variant.
             if (g_asistencia.acceso)
                 g_asistencia.acceso(s.idioma);
             return Variant();
         }},
        {"MostrarOnlineInfo", CallKind::Method,
         [](Self& s, Arguments&) {
             if (g_asistencia.informacion)
                 g_asistencia.informacion(s.idioma, s.Parent);
             return Variant();
         }},
    };
    return list;
}

} // namespace drellwick
