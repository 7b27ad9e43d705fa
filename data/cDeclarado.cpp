/*
 * Gives automation callers access to the declared parties of a declaration. members() maps each
 * name to a lambda that unpacks the arguments, and the method behind it loads a fresh cTDeclarados
 * with keys or a whole record before asking it for the result. Two keys run through the code:
 * codope identifies one party, coddeclar the declaration whose parties are wanted. Database work
 * runs under Atender, and only the save asks for the working database to be left open. Reading in
 * parts also sends a position back to the caller through its own argument.
 */
#include "data/cDeclarado.h"

#include "data/cTDeclarados.h"
#include "platform/automation/ClassRegistry.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cDeclarado, "Tesmarn.cDeclarado");

const std::vector<automation::Member<cDeclarado>>& cDeclarado::members()
{
    using Self = cDeclarado;
    static const auto list = MiembrosConRutas<Self>({
        {"DeclaradosCoincidentes", CallKind::Method,
         [](Self& s, Arguments& a) {
             // The index equals the parameter's position in DeclaradosCoincidentes. Positions 6
             // and 7 are numbers between text values, so a new parameter in the middle shifts the
             // indexes after it, and swapped text arguments would still compile.
             auto texto = [&](int i) { return requiredArgument(a, i).toString(); };
             return Variant(s.DeclaradosCoincidentes(texto(0), texto(1), texto(2), texto(3), texto(4), texto(5),
                                                     requiredArgument(a, 6).toLong(), requiredArgument(a, 7).toLong(),
                                                     texto(8), texto(9), texto(10)));
         }},
        {"GuardarDeclarado", CallKind::Method,
         [](Self& s, Arguments& a) { return GuardarConLeido(s, a, &Self::GuardarDeclarado); }},
        {"ObtenerDeclarados", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerDeclarados(requiredArgument(a, 0).toLong()); }},
        {"ObtenerDeclaradosOpe", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerDeclaradosOpe(requiredArgument(a, 0).toLong()); }},
        {"ObtenerDeclaradosOpeTramo", CallKind::Method,
         [](Self& s, Arguments& a) {
             // The position is copied into a local because the method changes it through a
             // reference to qint32, which cannot bind to the Variant in the argument list.
             qint32 desde = requiredArgument(a, 1).toLong();
             Variant tramo = s.ObtenerDeclaradosOpeTramo(requiredArgument(a, 0).toLong(), desde,
                                                         requiredArgument(a, 2).toLong());
             // Writes the new position into the caller's argument so that its next call continues
             // from there. With keys 3, 7 and 9 and parts of 2, a start at 0 returns 3 and 7 and
             // leaves 7 here; the next call returns 9. If the read throws, this line is skipped
             // and the caller keeps its old position.
             a[1] = Variant(desde);
             return tramo;
         }},
        {"ContarDeclarados", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.ContarDeclarados(requiredArgument(a, 0).toLong())); }},
        {"CargarDeclarado", CallKind::Method,
         [](Self& s, Arguments& a) { return s.CargarDeclarado(requiredArgument(a, 0).toLong()); }},
        {"EliminarDeclarado", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.EliminarDeclarado(requiredArgument(a, 0).toLong());
             return Variant();
         }},
        {"SeImportanTodos", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.SeImportanTodos(requiredArgument(a, 0).toLong())); }},
        {"ObtenerDeclaradosSinValoresEnCamposNuevos2014", CallKind::Method,
         [](Self& s, Arguments& a) {
             return s.ObtenerDeclaradosSinValoresEnCamposNuevos2014(requiredArgument(a, 0).toLong());
         }},
    });
    return list;
}

bool cDeclarado::DeclaradosCoincidentes(const QString& strCodDecl, const QString& strNif, const QString& strClaveOp,
                                        const QString& strOptArr, const QString& strOptSeg, const QString& strOptRep,
                                        qint32 lngCodOpe, qint32 lngEjerImp, const QString& opeivacaja,
                                        const QString& opeinvsujpas, const QString& operegposadu)
{
    // The fields are written before the database is opened.
    return ConEtiqueta("cdeclarado.DeclaradosCoincidentes ", [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_codope(lngCodOpe);
        // The declaration key comes as text here and is wrapped in a Variant, while the listing
        // methods give the same setter a qint32.
        tabla.datTDeclarados_coddeclar(Variant(strCodDecl));
        tabla.datTDeclarados_nifo(strNif);
        tabla.datTDeclarados_claveopo(strClaveOp);
        tabla.datTDeclarados_opearr(strOptArr);
        tabla.datTDeclarados_opeseg(strOptSeg);
        tabla.datTDeclarados_claverep(strOptRep);
        tabla.datTDeclarados_ejerimp(lngEjerImp);
        tabla.datTDeclarados_opeivacaja(opeivacaja);
        tabla.datTDeclarados_opeinvsujpas(opeinvsujpas);
        tabla.datTDeclarados_operegposadu(operegposadu);
        // ConEtiqueta already carries the label for the whole body, field writes included, so this
        // inner call passes nullptr in its place.
        return Atender({nullptr, bd347mod, mdbmod}, [&] { return tabla.DeclaradosCoincidentes(); });
    });
}

qint32 cDeclarado::GuardarDeclarado(const Variant& vBufferResultado, Variant* vLeido)
{
    cTDeclarados tabla;
    // The record is unpacked before Atender opens the database, so one that cannot be unpacked
    // fails without touching it.
    tabla.Fila().DesdeRegistro(vBufferResultado);
    // The save leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        // The callback loads the party again through CargarDeclarado(), which supplies the stored
        // record that goes back in vLeido. A caller that saves again should pass that new record,
        // because the earlier one describes the row as it was before this save.
        return tabla.Fila().GuardarLeido(vLeido, [&] { return tabla.CargarDeclarado(); });
    });
}

Variant cDeclarado::ObtenerDeclarados(qint32 lngDeclaracion)
{
    return Atender({"cdeclarado.ObtenerDeclarados ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_coddeclar(lngDeclaracion);
        return tabla.ObtenerDeclarados();
    });
}

Variant cDeclarado::ObtenerDeclaradosOpe(qint32 lngDeclaracion)
{
    return Atender({"cdeclarado.ObtenerDeclaradosOpe ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_coddeclar(lngDeclaracion);
        return tabla.ObtenerDeclaradosOpe();
    });
}

Variant cDeclarado::ObtenerDeclaradosOpeTramo(qint32 lngDeclaracion, qint32& lngDesde, qint32 lngCuantas)
{
    return Atender({"cdeclarado.ObtenerDeclaradosOpeTramo ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_coddeclar(lngDeclaracion);
        // lngDesde is handed on by reference, so the table class moves the position itself. The
        // caller must keep the same declaration key between parts, as the position is only a party
        // key.
        return tabla.ObtenerDeclaradosOpeTramo(lngDesde, lngCuantas);
    });
}

qint32 cDeclarado::ContarDeclarados(qint32 lngDeclaracion)
{
    return Atender({"cdeclarado.ContarDeclarados ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_coddeclar(lngDeclaracion);
        return tabla.ContarDeclarados();
    });
}

Variant cDeclarado::CargarDeclarado(qint32 lngDeclarado)
{
    return Atender({"cdeclarado.CargarDeclarado ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        // Loads by the party's own key, codope, not by coddeclar as the lists do. Both setters
        // take a qint32 here, so the compiler does not notice a swap.
        tabla.datTDeclarados_codope(lngDeclarado);
        return tabla.CargarDeclarado();
    });
}

void cDeclarado::EliminarDeclarado(qint32 lngDeclarado)
{
    Atender({"clDeclarados.EliminarDeclarado ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        tabla.datTDeclarados_codope(lngDeclarado);
        return tabla.EliminarDeclarado();
    });
}

bool cDeclarado::SeImportanTodos(qint32 lngDeclaracion)
{
    return Atender({"clDeclarados.SeImportanTodos ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
        // The declaration key is passed as an argument here, not through datTDeclarados_coddeclar.
        return tabla.SeImportanTodos(lngDeclaracion); });
}

Variant cDeclarado::ObtenerDeclaradosSinValoresEnCamposNuevos2014(qint32 lngDeclaracion)
{
    return Atender({"cdeclarado.ObtenerDeclaradosSinValoresEnCamposNuevos2014 ", bd347mod, mdbmod}, [&] {
        cTDeclarados tabla;
            tabla.datTDeclarados_coddeclar(lngDeclaracion);
            return tabla.ObtenerDeclaradosOpe();
        });
}

} // namespace tesmarn
