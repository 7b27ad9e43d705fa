/*
 * Keeps the current declarant's list of declarations and the key, year and currency of the one
 * being worked on, and passes storing, copying and deleting to the automation library.
 * RellenarDeclaraciones must run first, since ValidarNuevaDeclaracion looks for a year already
 * taken in the buffer it fills. After validation, GuardarDeclaracion or DuplicarDeclaracion sends
 * Ejercicio and Moneda and leaves the new key in CodDecla. Library errors travel on with the name
 * of the method that met them.
 */
#include "state/cListaDeclaraciones.h"

#include "data/Ejercicios.h"
#include "kit/Automatizacion.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEnlace.h"
#include "kit/Idioma.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/frmMsgBox_347.h"
#include "kit/cGeneral.h"
#include "state/DatosPersona.h"
#include "state/cDeclarante.h"

#include "platform/automation/AutomationError.h"

namespace ulmora {

using automation::Variant;
using namespace declarantes;

namespace {

automation::Object biblioteca()
{
    return CrearObjetoBiblioteca(QStringLiteral("cDeclaraciones"), RutasPeticion::Mod);
}

// Runs f and puts the method's name on an automation error passing through. Other exception types
// leave unlabelled.
template <typename F>
void conNombre(const char* miembro, F&& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cListaDeclaraciones.") + QLatin1String(miembro));
    }
}

// Whether every declared party of the declaration fits a layout without the
// fields added in 2014.
bool seImportanTodos(std::int32_t declaracion)
{
    auto declarados = CrearObjetoBiblioteca(QStringLiteral("cDeclarado"), RutasPeticion::Mod);
    automation::Arguments argumentos{Variant(declaracion)};
    return declarados.call(QStringLiteral("SeImportanTodos"), argumentos).toBool();
}

} // namespace

cListaDeclaraciones& cListaDeclaraciones::instancia()
{
    static cListaDeclaraciones objeto;
    // The static flag makes the binding happen once, on the first call. It hands out the address
    // of objeto, which stays the same for the rest of the run.
    static const bool enlazado = [] {
        General::EnlazarEntidad(General::EntidadDeclaracion, &objeto);
        return true;
    }();
    (void)enlazado;
    return objeto;
}

void cListaDeclaraciones::RellenarDeclaraciones()
{
    conNombre("RellenarDeclaraciones", [&] {
        const Variant r = biblioteca().call(QStringLiteral("ObtenerDeclaraciones"),
                                            {Variant(cDeclarante::instancia().CODDEC)});
        // An answer that is not an array is stored as Null, so readers need only test isArray.
        BufferDeclaraciones = r.isArray() ? r : Variant::null();
    });
}

void cListaDeclaraciones::GuardarDeclaracion()
{
    conNombre("GuardarDeclaracion", [&] {
        // A declaration is never stored for a declarant that is gone.
        cDeclarante::instancia().ComprobarExiste();
        // CodDecla changes only after the library has answered; a failing call leaves the previous
        // key in place.
        CodDecla = biblioteca()
                       .call(QStringLiteral("GuardarDeclaracion"),
                             {Variant(Ejercicio), Variant(Moneda.trimmed()), Variant(cDeclarante::instancia().CODDEC)})
                       .toLong();
    });
}

void cListaDeclaraciones::EliminarDeclaracion()
{
    conNombre("EliminarDeclaracion", [&] {
        biblioteca().call(QStringLiteral("EliminarDeclaracion"), {Variant(CodDecla)});
        CodDecla = 0;
    });
}

bool cListaDeclaraciones::SigueGuardada(std::int32_t clave)
{
    try {
        // The currency itself is discarded. The call serves as a probe, because the library raises
        // an error for a key that has no record.
        biblioteca().call(QStringLiteral("ObtenerMonedaDcion"), {Variant(clave)});
        return true;
    } catch (const automation::Error& e) {
        // Only the missing-record error means false. Other errors are raised again, so a failed
        // connection is not taken for a deleted declaration.
        if (General::EsRegistroInexistente(e))
            return false;
        General::Relanzar(e, QStringLiteral("cListaDeclaraciones.SigueGuardada"));
    }
}

void cListaDeclaraciones::DuplicarDeclaracion(std::int32_t lngEjerDesde)
{
    conNombre("DuplicarDeclaracion", [&] {
        cDeclarante::instancia().ComprobarExiste();
        // CodDecla is both source and result: it goes in as the key to copy and comes back as the
        // copy's key. Calling again without resetting it would copy the copy.
        CodDecla = biblioteca()
                       .call(QStringLiteral("DuplicarDeclaracion"),
                             {Variant(lngEjerDesde), Variant(Ejercicio), Variant(Moneda.trimmed()), Variant(CodDecla)})
                       .toLong();
    });
}

bool cListaDeclaraciones::ValidarNuevaDeclaracion(bool blnOcultarListaErrores, const Origen* origen, Variant* vFallos)
{
    ListaFallos fallos;
    if (Ejercicio == 0)
        fallos.Anadir(1, 9);
    if (Moneda.trimmed().isEmpty())
        fallos.Anadir(2, 18);
    if (!tesmarn::EjercicioAdmitido(Ejercicio))
        fallos.Anadir(3, 10);
    if (origen) {
        // A copy may not jump over the layouts of 2011 to 2013, either way.
        using tesmarn::FormatoEjercicio;
        const FormatoEjercicio desde = tesmarn::FormatoDeEjercicio(origen->ejercicio);
        const FormatoEjercicio hacia = tesmarn::FormatoDeEjercicio(Ejercicio);
        // The comparisons rely on the layouts being ordered by year. Copying 2010 to 2014 adds
        // fault 64 and 2014 to 2010 adds fault 62, while a step into or out of 2011 to 2013 adds
        // neither.
        if (desde < FormatoEjercicio::De2011a2013 && hacia >= FormatoEjercicio::Desde2014)
            fallos.Anadir(3, 64);
        if (desde >= FormatoEjercicio::Desde2014 && hacia < FormatoEjercicio::De2011a2013)
            fallos.Anadir(3, 62);
        // Only the layouts of 2011 to 2013 cannot carry the fields added in
        // 2014: warn when some party holds one of them.
        if (desde >= FormatoEjercicio::Desde2014 && hacia == FormatoEjercicio::De2011a2013
            && !seImportanTodos(origen->clave))
            General::AvisoAceptar(Idioma::Texto(383), QStringLiteral("ulmora"));
    }
    if (BufferDeclaraciones.isArray()) {
        // The currency plays no part here: a stored 2012 declaration blocks a new one for 2012 in
        // either currency, and also a copy of 2012 onto itself.
        for (int fila = 1; fila <= BufferDeclaraciones.ubound(2); ++fila)
            if (EnteroDe(BufferDeclaraciones.at(ColumnaDeclaraciones("ejercicio"), fila)) == Ejercicio)
                fallos.Anadir(4, 15);
    }
    // Written before the result is known, so the caller's table is replaced on success too.
    if (vFallos)
        *vFallos = fallos.Tabla();
    if (fallos.Vacia())
        return true;
    if (!blnOcultarListaErrores)
        MostrarListaErrores(fallos.Tabla());
    return false;
}

Variant cListaDeclaraciones::Valor(const QString& propiedad) const
{
    if (propiedad.compare(QLatin1String("Ejercicio"), Qt::CaseInsensitive) == 0)
        return Variant(Ejercicio);
    return Variant();
}

void cListaDeclaraciones::Asignar(const QString& propiedad, const Variant& valor)
{
    if (propiedad.compare(QLatin1String("Ejercicio"), Qt::CaseInsensitive) == 0)
        Ejercicio = EnteroDe(valor);
}

} // namespace ulmora
