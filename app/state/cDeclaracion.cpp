/*
 * Answers questions about whole declarations by passing each one to the library's cDeclaraciones
 * object, requested anew for every call. Tables come back as an array or Null, and a library error
 * leaves with the name of the member that failed. Clearing a record does no library work: it goes
 * to the party or lease singleton according to the shared mode. The totals read their declaration
 * or year from cImprGrabar, which must be set first.
 */
#include "state/cDeclaracion.h"

#include "kit/Automatizacion.h"
#include "kit/GeneralConversion.h"
#include "state/DatosPersona.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarado.h"
#include "state/cImprGrabar.h"

#include "platform/automation/AutomationError.h"

namespace ulmora {

using automation::Variant;

namespace {

automation::Object biblioteca()
{
    return CrearObjetoBiblioteca(QStringLiteral("cDeclaraciones"), RutasPeticion::Mod);
}

template <typename F>
auto conNombre(const char* miembro, F&& f) -> decltype(f())
{
    // Relanzar has to throw: a callable with a result leaves nothing to return after the catch.
    try {
        return f();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclaraciones.") + QLatin1String(miembro));
    }
}

Variant tablaONula(const Variant& v)
{
    return v.isArray() ? v : Variant::null();
}

} // namespace

cDeclaracion& cDeclaracion::instancia()
{
    static cDeclaracion objeto;
    return objeto;
}

void cDeclaracion::InicializarValores()
{
    // The edit modes reach the record too, but InicializarDeclarado tests the same shared mode
    // again and clears nothing while a party is being edited.
    switch (ModoDeclaracion) {
    case ModoDeclaradosEdicion:
    case ModoDeclaradosAlta:
        cDeclarado::instancia().InicializarDeclarado();
        break;
    case ModoArrendamientosEdicion:
    case ModoArrendamientosAlta:
        cArrendamiento::instancia().InicializarArrendamiento();
        break;
    default:
        break;
    }
}

std::int32_t cDeclaracion::ObtenerDeclaracion(std::int32_t lngCoddec, std::int32_t lngEjercicio)
{
    return conNombre("ObtenerDeclaracion", [&] {
        return biblioteca()
            .call(QStringLiteral("ObtenerDeclaracion"), {Variant(lngCoddec), Variant(lngEjercicio)})
            .toLong();
    });
}

void cDeclaracion::ObtenerTotalDeclarados()
{
    conNombre("ObtenerTotalDeclarados", [&] {
        BufferTotalDeclarados = tablaONula(biblioteca().call(QStringLiteral("ObtenerTotalDeclarados"),
                                                             {Variant(cImprGrabar::instancia().CodDecla)}));
        // Rows of 3 and 4 parties give 7; a Null table gives 0 instead of keeping the previous
        // total.
        std::int32_t total = 0;
        if (BufferTotalDeclarados.isArray())
            for (int fila = 1; fila <= BufferTotalDeclarados.ubound(2); ++fila)
                total += declarantes::EnteroDe(BufferTotalDeclarados.at(ColumnaTotales("numero"), fila));
        NoTotalDeclarados = total;
    });
}

Variant cDeclaracion::ObtenerTotalDeclaradosVarDtes(const Variant& vDeclarantes)
{
    return conNombre("ObtenerTotalDeclaradosVarDtes", [&] {
        return tablaONula(biblioteca().call(QStringLiteral("ObtenerTotalDeclaradosVarDtes"),
                                            {vDeclarantes, Variant(cImprGrabar::instancia().Ejercicio)}));
    });
}

std::int32_t cDeclaracion::ObtenerTotalArrendamientos()
{
    return conNombre("ObtenerTotalArrendamientos", [&] {
        return biblioteca()
            .call(QStringLiteral("ObtenerTotalArrendamientos"), {Variant(cImprGrabar::instancia().CodDecla)})
            .toLong();
    });
}

Variant cDeclaracion::MaxEjerMon(bool blnSoloEuros, std::int32_t intEjerMin)
{
    return conNombre("MaxEjerMon", [&] {
        // The minimum year travels as a 16-bit flag: 2005 goes as 1, zero or a negative as 0.
        return tablaONula(biblioteca().call(QStringLiteral("MaxEjerMon"),
                                            {Variant(blnSoloEuros), Variant(std::int16_t(intEjerMin > 0 ? 1 : 0))}));
    });
}

} // namespace ulmora
