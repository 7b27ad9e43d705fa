/*
 * Produces the records of the export, either as lines handed back to the caller or, for the
 * declarants, as a file written here. The properties carry the state between calls: Ejercicio
 * selects the writers and Moneda is passed to them, so both must be set first. ExportarReg1 finds
 * the declaration of a declarant and leaves its key in Declaracion, which the calls for records 2
 * and 3 then walk, so it must run before them for the same declarant. Those calls also add their
 * lines to NoTotalDeclArren. ExportarDtes reports failure by its result and two properties, while
 * the record methods throw.
 */
#include "engine/cExportacion.h"

#include "engine/DatosExportacion.h"
#include "engine/EscritoresEjercicio.h"
#include "engine/LineaDeclarante.h"
#include "engine/RanurasCarga.h"
#include "engine/cTImpExp.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/dao/DaoError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <QSaveFile>

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cExportacion, "Tesmarn.cExportacion");

namespace {

// The index counts in the array's own bounds, which need not start at 0.
qint32 claveEn(const Variant& vBufferDeclarantes, qint32 indice)
{
    return vBufferDeclarantes.at(indice).toLong();
}

// Who and what a writer's refusal is about, in front of its description.
QString etiqueta(Ranuras declarante, qint32 coddec, int tipo)
{
    return QStringLiteral("Declarante %1 (clave %2), registro de tipo %3: ")
        .arg(TextoDe(declarante[ranuras::Declarante::Nif]).trimmed())
        .arg(coddec)
        .arg(tipo);
}

QString etiquetaDetalle(Ranuras declarante, qint32 coddec, int tipo, const QString& nif, const Variant& clave)
{
    // The last two texts go in with a single arg call, so a "%5" inside the NIF is not taken for
    // the place of the key. The key still identifies a row whose NIF is blank.
    return QStringLiteral("Declarante %1 (clave %2), registro de tipo %3 de %4 (clave %5): ")
        .arg(TextoDe(declarante[ranuras::Declarante::Nif]).trimmed())
        .arg(coddec)
        .arg(tipo)
        .arg(nif.trimmed().isEmpty() ? QStringLiteral("NIF en blanco") : nif.trimmed(), TextoDe(clave));
}

// Adding in 64 bits lets the overflow be seen before narrowing. The caller assigns the result, so
// a throw leaves its count as it was.
qint32 sumarLineas(qint32 cuenta, qint64 lineas)
{
    const qint64 total = qint64(cuenta) + lineas;
    if (total > std::numeric_limits<qint32>::max())
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    return qint32(total);
}

// The lines of the declared parties (tipo 2) or leases (tipo 3) of the
// declaration that `recorrer` walks, at 1 to n; Empty when there is none.
// `ultimaClave` gets the key of the last row written.
template <class Recorrer>
Variant detalles(cExportacion& e, const Variant& vBufferDeclarantes, qint32 intIndex, int tipo, int claveSlot,
                 int nifSlot, EscritorDetalle escritor, Recorrer recorrer, qint32* ultimaClave = nullptr)
{
    // Shared by the four methods for records 2 and 3, which differ in the walk, the writer and the
    // slots used for the error label. The declaration walked is e.Declaracion, not one looked up
    // from intIndex: the index only selects the declarant's data given to the writer, so both must
    // belong to the same declarant.
    const qint32 coddec = claveEn(vBufferDeclarantes, intIndex);
    std::vector<QString> lineas;
    Atender({nullptr, bd347mod, e.mdbmod}, [&] {
        DatosExportacion datos(Conexion().BaseDatos());
        const std::vector<Variant> declarante = datos.CargarDeclarante(coddec);
        recorrer(datos, e.Declaracion, [&](Ranuras fila) {
            try {
                lineas.push_back(escritor(e.Ejercicio, fila, declarante, e.Moneda));
            } catch (const automation::Error& error) {
                // The label is added here because only this place knows both the declarant and the
                // row that was refused. The error ends the walk, and the lines gathered so far are
                // dropped.
                throw error.withLabel(
                    etiquetaDetalle(declarante, coddec, tipo, TextoDe(fila[std::size_t(nifSlot)]), fila[std::size_t(claveSlot)]));
            }
            // Moved on only after the line is stored, so a refused row does not count as written.
            if (ultimaClave)
                *ultimaClave = fila[std::size_t(claveSlot)].toLong();
        });
    });
    // Empty tells a caller reading by parts that no rows are left; the running count and the
    // position stay as they were.
    if (lineas.empty())
        return Variant();
    e.NoTotalDeclArren = sumarLineas(e.NoTotalDeclArren, qint64(lineas.size()));
    // The array runs from 0 to n with slot 0 left unfilled: three lines give bounds 0 to 3, and
    // the caller reads 1 to 3.
    Variant resultado = Variant::array(0, int(lineas.size()));
    for (std::size_t i = 0; i < lineas.size(); ++i)
        resultado.at(int(i) + 1) = Variant(std::move(lineas[i]));
    return resultado;
}

// A part of at least one line: a count below one would never move on.
qint32 tamanoTramo(qint32 cuantos)
{
    return std::max<qint32>(cuantos, 1);
}

} // namespace

const std::vector<automation::Member<cExportacion>>& cExportacion::members()
{
    using Self = cExportacion;
    // Built on the first call and shared by all instances, so the entries keep no state and get
    // the object as an argument. A property that can be read and set needs two entries with the
    // same name.
    static const auto list = MiembrosConRutas<Self>({
        {"Declaracion", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.Declaracion = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        {"Declaracion", CallKind::PropertyGet,
         [](Self& s, Arguments&) { return Variant(QString::number(s.Declaracion)); }},
        {"mdblec", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.mdblec); }},
        {"mdbmod", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.mdbmod); }},
        {"Ejercicio", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.Ejercicio = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        {"Ejercicio", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.Ejercicio); }},
        {"Moneda", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.Moneda = requiredArgument(a, 0).toString();
             return Variant();
         }},
        {"Moneda", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.Moneda); }},
        {"NoTotalDeclArren", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             // Setting this is how a caller starts a new count, as the export methods only ever
             // add to it.
             s.NoTotalDeclArren = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        {"NoTotalDeclArren", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.NoTotalDeclArren); }},
        {"DescripcionError", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.DescripcionError); }},
        {"ErrorSistema", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.ErrorSistema); }},
        {"ExportarDtes", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ExportarDtes(requiredArgument(a, 0).toString(), requiredArgument(a, 1)));
         }},
        {"TotalDeclarados", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.TotalDeclarados(requiredArgument(a, 0).toLong(), requiredArgument(a, 1).toString(),
                                              requiredArgument(a, 2).toString()));
         }},
        {"ExportarReg0", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ExportarReg0(requiredArgument(a, 0), requiredArgument(a, 1).toLong(),
                                           requiredArgument(a, 2).toLong(), requiredArgument(a, 3).toLong()));
         }},
        {"ExportarReg1", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ExportarReg1(requiredArgument(a, 0), requiredArgument(a, 1).toLong()));
         }},
        {"ExportarReg2", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ExportarReg2(requiredArgument(a, 0), requiredArgument(a, 1).toLong()); }},
        {"ExportarReg3", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ExportarReg3(requiredArgument(a, 0), requiredArgument(a, 1).toLong()); }},
        {"ExportarReg2Tramo", CallKind::Method,
         [](Self& s, Arguments& a) {
             // The position is an argument passed both ways. It is taken into a local because the
             // method needs a qint32 reference, and the argument itself is a Variant.
             qint32 desde = requiredArgument(a, 2).toLong();
             Variant lineas = s.ExportarReg2Tramo(a[0], requiredArgument(a, 1).toLong(), desde,
                                                  requiredArgument(a, 3).toLong());
             // Written back only after the method has returned, so a part that fails leaves the
             // caller's position where it was and can be asked for again.
             a[2] = Variant(desde);
             return lineas;
         }},
        {"ExportarReg3Tramo", CallKind::Method,
         [](Self& s, Arguments& a) {
             qint32 desde = requiredArgument(a, 2).toLong();
             Variant lineas = s.ExportarReg3Tramo(a[0], requiredArgument(a, 1).toLong(), desde,
                                                  requiredArgument(a, 3).toLong());
             // As for the declared parties, the caller's argument changes only on success.
             a[2] = Variant(desde);
             return lineas;
         }},
    });
    return list;
}

// Returns true only once the new file has replaced the target. Failures come back as false with
// DescripcionError filled; ErrorSistema stays 0 unless the system or the writing of a declarant
// gave a number.
bool cExportacion::ExportarDtes(const QString& strRuta, const Variant& vBufferDeclarantes)
{
    // Cleared first, so that the outcome of an earlier call is not read as the outcome of this
    // one.
    DescripcionError.clear();
    ErrorSistema = 0;
    // Written beside the target and moved over it only when complete: a
    // failure leaves the file that was there as it was.
    QSaveFile fichero(strRuta);
    // The system's error number is read right after the call that failed,
    // and told in the system's words: the text of the file's error may blame
    // the wrong thing (the existing file, on a read-only disk) or be none
    // ("Unknown error").
    const auto falloSistema = [this, &fichero](int codigo, bool escritura) {
        // A write refused without a word is a full disk.
        ErrorSistema = codigo != 0 ? codigo : escritura ? ENOSPC : 0;
        // Reached only when opening failed without a system number: the file's own text is then
        // the one explanation left.
        if (ErrorSistema == 0)
            DescripcionError = fichero.errorString();
        else
            DescripcionError = (escritura ? QStringLiteral("No se pudo escribir en el fichero de declarantes: ")
                                          : QStringLiteral("No se pudo crear el fichero de declarantes: "))
                               + qt_error_string(ErrorSistema);
        // The constant result lets each failed step report and leave in one statement. On those
        // returns the file object is destroyed without a commit, which discards the temporary
        // file.
        return false;
    };
    try {
        errno = 0;
        if (!fichero.open(QIODevice::WriteOnly))
            return falloSistema(errno, false);
        // Lines follow the order of the array. An Empty value skips both branches and still
        // commits, giving a file without declarants; any other value that is no array is refused.
        if (vBufferDeclarantes.isArray()) {
            Atender({nullptr, bd347mod, mdbmod}, [&] {
                DatosExportacion datos(Conexion().BaseDatos());
                for (int i = vBufferDeclarantes.lbound(); i <= vBufferDeclarantes.ubound(); ++i)
                    EscribirDeclarante(fichero, datos.CargarDeclarante(claveEn(vBufferDeclarantes, i)),
                                       &ErrorSistema);
            });
        } else if (!vBufferDeclarantes.isEmpty()) {
            throw automation::runtimeError(automation::ErrorNumber::TypeMismatch);
        }
        // What is still buffered goes out first: a commit that writes it
        // itself answers true whether it was written or not, and would put
        // a cut file in the earlier one's place.
        errno = 0;
        // errno is reset just before each step because a successful call need not clear it, and an
        // old number would otherwise be reported as the cause.
        if (!fichero.flush())
            return falloSistema(errno, true);
        errno = 0;
        if (!fichero.commit())
            return falloSistema(errno, true);
        return true;
    } catch (const automation::Error& e) {
        // Errors of the database, of a writer or of the argument's type end here and are not
        // passed on to the caller.
        DescripcionError = e.description();
    } catch (const std::exception& e) {
        DescripcionError = QString::fromUtf8(e.what());
    }
    // The caller reports the failure with this description.
    fichero.cancelWriting();
    return false;
}

qint32 cExportacion::TotalDeclarados(qint32 lngEjercicio, const QString& strMoneda, const QString& strDtes)
{
    // The year and currency come from the arguments; the Ejercicio and Moneda properties are not
    // consulted.
    return Atender({"cImpExp.TotalDeclarados ", bd347mod, mdbmod},
                   [&] { return cTImpExp().TotalDeclarados(lngEjercicio, strMoneda, strDtes); });
}

QString cExportacion::ExportarReg0(const Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                                   qint32 lngEjercicio)
{
    try {
        // Two years are in play: the Ejercicio property selects the layout, while lngEjercicio is
        // the year handed to the writer. The counts are taken as given and are not compared with
        // NoTotalDeclArren.
        return EscritorReg0(Ejercicio)(vBufferPresentador, lngNoTotalDtes, lngNoTotalDos, lngEjercicio);
    } catch (const automation::Error& error) {
        throw error.withLabel(QStringLiteral("Presentador, registro de tipo 0: "));
    }
}

// Loads all it needs inside Atender and writes the line afterwards, so a refusal by the writer
// gets the declarant's label, while database errors do not.
QString cExportacion::ExportarReg1(const Variant& vBufferDeclarantes, qint32 intIndex)
{
    // A failure below must not leave the previous declarant's declaration for
    // the calls that follow.
    Declaracion = 0;
    const qint32 coddec = claveEn(vBufferDeclarantes, intIndex);
    std::vector<Variant> declarante;
    qint32 declaracion = 0;
    GruposClave totales;
    Atender({nullptr, bd347mod, mdbmod}, [&] {
        DatosExportacion datos(Conexion().BaseDatos());
        declarante = datos.CargarDeclarante(coddec);
        // Kept in a local until the line exists; the property still holds 0 during this work.
        declaracion = datos.ObtenerDeclaracion(coddec, Ejercicio);
        // The declarants of a run are chosen by their declaration of the
        // year: one without it was deleted since, and a line for it would
        // declare nothing.
        if (declaracion == 0) {
            throw automation::Error(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("Tesmarn"),
                                    QStringLiteral("El declarante con la clave %1 no tiene ninguna declaración de %2.")
                                        .arg(coddec)
                                        .arg(Ejercicio));
        }
        totales = datos.Totales(declaracion);
    });
    QString linea;
    try {
        linea = EscritorReg1(Ejercicio)(declarante, totales, Moneda, Ejercicio);
    } catch (const automation::Error& error) {
        throw error.withLabel(etiqueta(declarante, coddec, 1));
    }
    // Set as the last step: if loading or writing failed, the property remains 0 and later calls
    // cannot pick up a declaration whose record 1 was not produced.
    Declaracion = declaracion;
    return linea;
}

// Gives all the lines in one array, so they are all in memory together; ExportarReg2Tramo does the
// same work in parts.
Variant cExportacion::ExportarReg2(const Variant& vBufferDeclarantes, qint32 intIndex)
{
    return detalles(*this, vBufferDeclarantes, intIndex, 2, ranuras::Declarado::Cuenta, ranuras::Declarado::Nifo,
                    EscritorReg2(Ejercicio), [](DatosExportacion& d, qint32 decl, const auto& fila) {
                        d.RecorrerDeclarados(decl, fila);
                    });
}

Variant cExportacion::ExportarReg2Tramo(const Variant& vBufferDeclarantes, qint32 intIndex, qint32& lngDesde,
                                        qint32 lngCuantas)
{
    // The start is copied because detalles overwrites lngDesde, through the pointer passed last,
    // while the rows are still being walked. After the call lngDesde holds the key of the last row
    // written, from which the next part goes on.
    const qint32 desde = lngDesde;
    return detalles(
        *this, vBufferDeclarantes, intIndex, 2, ranuras::Declarado::Cuenta, ranuras::Declarado::Nifo,
        EscritorReg2(Ejercicio),
        [&](DatosExportacion& d, qint32 decl, const auto& fila) { d.TramoDeclarados(decl, desde, tamanoTramo(lngCuantas), fila); },
        &lngDesde);
}

// Same path as ExportarReg2 with the lease slots and walk. Its lines add to the same
// NoTotalDeclArren, so 5 parties and 2 leases raise it by 7.
Variant cExportacion::ExportarReg3(const Variant& vBufferDeclarantes, qint32 intIndex)
{
    return detalles(*this, vBufferDeclarantes, intIndex, 3, ranuras::Arrendamiento::Cuenta,
                    ranuras::Arrendamiento::Nifa, EscritorReg3(Ejercicio),
                    [](DatosExportacion& d, qint32 decl, const auto& fila) { d.RecorrerArrendamientos(decl, fila); });
}

Variant cExportacion::ExportarReg3Tramo(const Variant& vBufferDeclarantes, qint32 intIndex, qint32& lngDesde,
                                        qint32 lngCuantas)
{
    // Copied for the same reason as in ExportarReg2Tramo: the walk needs a fixed start while
    // lngDesde moves.
    const qint32 desde = lngDesde;
    return detalles(
        *this, vBufferDeclarantes, intIndex, 3, ranuras::Arrendamiento::Cuenta, ranuras::Arrendamiento::Nifa,
        EscritorReg3(Ejercicio),
        [&](DatosExportacion& d, qint32 decl, const auto& fila) {
            // A count of 0 or -5 is raised to 1 here, so a caller looping until Empty still
            // advances. Each part adds just its own lines to the total: parts of 100, 100 and 40
            // leave the same 240 as one full call.
            d.TramoArrendamientos(decl, desde, tamanoTramo(lngCuantas), fila);
        },
        &lngDesde);
}

} // namespace tesmarn
