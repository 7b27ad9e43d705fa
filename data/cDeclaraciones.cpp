/*
 * Offers operations on declarations to automation callers and leaves the data work to the table
 * classes. A call enters by name through the list in members(), whose lambdas convert the
 * arguments and wrap the answer in a Variant where it is not one already. The method then runs a
 * body under Atender, usually filling key fields of a fresh table object and calling one operation
 * on it. The fields are the operation's input, so they must be set before it is called.
 * DuplicarDeclaracion is the exception: it works on three tables and holds them together with a
 * transaction.
 */
#include "data/cDeclaraciones.h"

#include "data/cTArrendamientos.h"
#include "data/cTDeclaraciones.h"
#include "data/cTDeclarados.h"
#include "platform/automation/ClassRegistry.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cDeclaraciones, "Tesmarn.cDeclaraciones");

const std::vector<automation::Member<cDeclaraciones>>& cDeclaraciones::members()
{
    using Self = cDeclaraciones;
    // The list is built on the first call and kept in a function static, so the returned reference
    // stays valid for the rest of the program. The argument positions are what callers rely on:
    // moving one changes the meaning of the values they already pass.
    static const auto list = MiembrosConRutas<Self>({
        {"ObtenerDeclaraciones", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerDeclaraciones(requiredArgument(a, 0).toLong()); }},
        {"EliminarDeclaracion", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.EliminarDeclaracion(requiredArgument(a, 0).toLong());
             // The method answers nothing, but an entry has to return a Variant, so an empty one
             // is given back.
             return Variant();
         }},
        {"DuplicarDeclaracion", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.DuplicarDeclaracion(requiredArgument(a, 0).toLong(), requiredArgument(a, 1).toLong(),
                                                  requiredArgument(a, 2).toString(), requiredArgument(a, 3).toLong()));
         }},
        {"GuardarDeclaracion", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.GuardarDeclaracion(requiredArgument(a, 0).toLong(), requiredArgument(a, 1).toString(),
                                                 requiredArgument(a, 2).toLong()));
         }},
        {"ObtenerTotalDeclarados", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerTotalDeclarados(requiredArgument(a, 0).toLong()); }},
        {"ObtenerTotalArrendamientos", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.ObtenerTotalArrendamientos(requiredArgument(a, 0).toLong())); }},
        {"ObtenerDeclaracion", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ObtenerDeclaracion(requiredArgument(a, 0).toLong(), requiredArgument(a, 1).toLong()));
         }},
        {"MaxEjerMon", CallKind::Method,
         [](Self& s, Arguments& a) {
             // The second argument is optional, so it is read with argument() and not
             // requiredArgument(). An empty value becomes 0, the same default as in the header:
             // passing only True and passing True with 0 reach the method with equal values.
             const Variant& minimo = automation::argument(a, 1);
             return s.MaxEjerMon(requiredArgument(a, 0).toBool(), minimo.isEmpty() ? qint16(0) : minimo.toInteger());
         }},
        {"ObtenerMonedaDcion", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.ObtenerMonedaDcion(requiredArgument(a, 0))); }},
        {"ObtenerTotalDeclaradosVarDtes", CallKind::Method,
         [](Self& s, Arguments& a) {
             return s.ObtenerTotalDeclaradosVarDtes(requiredArgument(a, 0), requiredArgument(a, 1).toLong());
         }},
        {"ObtenerEjercicioDcion", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.ObtenerEjercicioDcion(requiredArgument(a, 0))); }},
    });
    return list;
}

Variant cDeclaraciones::ObtenerDeclaraciones(qint32 lngDeclarante)
{
    return Atender({"cDeclaraciones.ObtenerDeclaraciones ", bd347mod, mdbmod}, [&] {
        cTDeclaraciones tabla;
        // CodDecr takes the declarant's key, CodDecla the declaration's own. Both accept a qint32,
        // so a mix-up compiles and works on the wrong key.
        tabla.datTDeclaraciones_CodDecr = lngDeclarante;
        return tabla.ObtenerDeclaraciones();
    });
}

void cDeclaraciones::EliminarDeclaracion(qint32 lngDeclaracion)
{
    // Like the saves, the delete leaves the working database open.
    Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        cTDeclaraciones tabla;
        tabla.datTDeclaraciones_CodDecla = lngDeclaracion;
        tabla.Borrar();
    });
}

qint32 cDeclaraciones::DuplicarDeclaracion(qint32 lngEjerOrg, qint32 lngEjerDes, const QString& strMoneda,
                                           qint32 lngCodDeclaOrigen)
{
    // Like the saves, the copy leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        // The transaction needs the database of Conexion(), so it is begun inside the Atender
        // body. If one of the copies throws, commit() is not reached and no declaration is left
        // without its parties or leases.
        dao::Transaction transaccion(Conexion().BaseDatos());
        cTDeclaraciones declaraciones;
        declaraciones.datTDeclaraciones_CodDecla = lngCodDeclaOrigen;
        declaraciones.datTDeclaraciones_Ejercicio = lngEjerDes;
        declaraciones.datTDeclaraciones_Moneda = strMoneda;
        // The declaration is copied first because the parties and leases need its new key.
        // MonedaOrigen() is asked on this same object, and only after the copy.
        const qint32 nueva = declaraciones.DuplicarDeclaracion();
        // Amounts follow the currency: a peseta declaration copied into euros
        // has every amount converted.
        const bool pesetasAEuros = declaraciones.MonedaOrigen().trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
                                   && strMoneda.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
        // The flag is true in one direction only. Origin " p " and target "E" give true, since
        // blanks and case are ignored; "E" to "P", or "P" to "P", gives false. The origin year
        // goes to the parties' copy but not to the leases'.
        cTDeclarados().DuplicarDeclarados(nueva, lngCodDeclaOrigen, lngEjerOrg, lngEjerDes, pesetasAEuros);
        cTArrendamientos().DuplicarArrendamientos(nueva, lngCodDeclaOrigen, lngEjerDes, pesetasAEuros);
        transaccion.commit();
        return nueva;
    });
}

qint32 cDeclaraciones::GuardarDeclaracion(qint32 lngEjercicio, const QString& strMoneda, qint32 lngDeclarante)
{
    return Atender({"cDeclaraciones.GuardarDeclaracion ", bd347mod, mdbmod}, [&] {
        cTDeclaraciones tabla;
        tabla.datTDeclaraciones_Ejercicio = lngEjercicio;
        tabla.datTDeclaraciones_Moneda = strMoneda;
        tabla.datTDeclaraciones_CodDecr = lngDeclarante;
        // This is an insert with no declaration key set, so the method creates declarations and
        // does not update existing ones. The caller gets back the qint32 that Insertar() returns.
        return tabla.Insertar();
    });
}

Variant cDeclaraciones::ObtenerTotalDeclarados(qint32 lngCodeclar)
{
    return Atender({"cDeclaraciones.ObtenerTotalDeclarados ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_coddeclar(lngCodeclar);
        return tabla.ObtenerTotalOperaciones();
    });
}

qint32 cDeclaraciones::ObtenerTotalArrendamientos(qint32 lngCodeclar)
{
    return Atender({"cDeclaraciones.ObtenerTotalArrendamientos ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_coddeclar(lngCodeclar);
        return tabla.ObtenerTotalArrendamientos();
    });
}

qint32 cDeclaraciones::ObtenerDeclaracion(qint32 lngCodDecl, qint32 lngEjercicio)
{
    return Atender({"cDeclaraciones.ObtenerDeclaracion ", bd347mod, mdbmod}, [&] {
        cTDeclaraciones tabla;
        // Despite its name, lngCodDecl goes into CodDecr, the field that GuardarDeclaracion fills
        // with the declarant's key. The lookup is therefore by declarant and year, not by
        // declaration key.
        tabla.datTDeclaraciones_CodDecr = lngCodDecl;
        tabla.datTDeclaraciones_Ejercicio = lngEjercicio;
        return tabla.ObtenerDeclaracion();
    });
}

Variant cDeclaraciones::MaxEjerMon(bool blnSoloEuros, qint16 intEjerMin)
{
    return Atender({"cDeclaraciones.MaxEjerMon ", bd347mod, mdbmod}, [&] {
        cTDeclaraciones tabla;
        return tabla.MaxEjerMon(blnSoloEuros, intEjerMin); });
}

QString cDeclaraciones::ObtenerMonedaDcion(const Variant& lngCodDcion)
{
    return Atender({"cDeclaraciones.ObtenerMonedaDcion ", bd347mod, mdbmod}, [&] {
            cTDeclaraciones tabla;
            // The key arrives as a Variant and is converted here, within the Atender body, whereas
            // the qint32 parameters are converted in members() before the method starts.
            tabla.datTDeclaraciones_CodDecla = lngCodDcion.toLong();
            return tabla.ObtenerMonedaDcion();
    });
}

Variant cDeclaraciones::ObtenerTotalDeclaradosVarDtes(const Variant& vBuffer, qint32 lngEjercicio)
{
    return Atender({"cDeclaraciones.ObtenerTotalDeclaradosVarDtes ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        // No field is set here: the buffer and the year go straight in as arguments, and the
        // buffer is passed on without being inspected.
        return tabla.ObtenerTotalDeclaradosVarDtes(vBuffer, lngEjercicio);
    });
}

QString cDeclaraciones::ObtenerEjercicioDcion(const Variant& lngCodDcion)
{
    return Atender({"clDeclaraciones.ObtenerEjercicioDcion ", bd347mod, mdbmod}, [&] {
            cTDeclaraciones tabla;
            tabla.datTDeclaraciones_CodDecla = lngCodDcion.toLong();
            // The year is a number in the table class but is handed out as plain decimal text, so
            // 2014 becomes "2014".
            return QString::number(tabla.ObtenerEjercicio());
    });
}

} // namespace tesmarn
