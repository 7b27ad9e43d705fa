#include "engine/cImpExp.h"

#include "data/CodigoError.h"
#include "data/Ejercicios.h"
#include "data/cDeclaraciones.h"
#include "engine/AlmacenImportacion.h"
#include "data/cTDeclarante.h"
#include "engine/ConversorEstatal.h"
#include "engine/FilasBuffer.h"
#include "engine/ParserCampos.h"
#include "engine/ParserDeclarante.h"
#include "engine/RegistrosImportacion.h"
#include "engine/TablaImportacion.h"
#include "engine/cTImpExp.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ComprobacionesLinea.h"
#include "engine/validators/ReglasImportacion.h"
#include "engine/validators/ServiciosBiblioteca.h"
#include "engine/validators/ValidarDte.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/text/BasicStrings.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;
using text::Trim;

AUTOMATION_CLASS(cImpExp, "Tesmarn.cImpExp");

namespace {

// The limit of the summed field lengths the declarant validator accepts.
constexpr int LimiteDeclarante = 164;

bool opcional(const Variant& v)
{
    return v.isEmpty() ? false : v.toBool();
}

ListaErroresImportacion unaEntrada(qint32 codigo, const QString& valor)
{
    ListaErroresImportacion lista;
    lista.Agregar(codigo, valor);
    return lista;
}

// Only allowed characters: otherwise the faults go to the errors and the
// line is refused before it reaches the database.
bool CaracteresValidos(const QString& linea, Variant& vBufferErrores)
{
    const ListaErroresImportacion errores = Importacion::ComprobarCaracteres(linea);
    vBufferErrores = errores.ComoVariant();
    return !errores.TieneErrores();
}

// The check a party or lease line passes, after its characters, before its
// own rules: the year of the declaration it joins and, when it follows a
// declarant line of its file (`delDeclarante`), that declarant's NIF in
// columns 11 to 19. The layout of that year; nullopt (the faults in the
// errors) refuses the line. A line that ends before the NIF's last column
// is left to its rules, which tell it as cut.
std::optional<FormatoEjercicio> FormatoDeLinea(TipoRegistro tipo, const QString& linea, const QString& mdbmod,
                                               qint32 clave, bool delDeclarante, Variant& vBufferErrores)
{
    ListaErroresImportacion errores;
    const std::optional<AlmacenImportacion::Declaracion> declaracion =
        AlmacenImportacion(mdbmod).LeerDeclaracion(clave);
    // No declaration to receive the line (a party before any declarant): it
    // is refused as not of the declaration's year, and the run goes on.
    const QString ejercicio = declaracion ? QString::number(declaracion->ejercicio) : QString();
    errores = Importacion::ComprobarEjercicio(linea, ejercicio);
    vBufferErrores = errores.ComoVariant();
    if (!declaracion || errores.TieneErrores()) {
        if (!declaracion && !errores.TieneErrores())
            vBufferErrores = unaEntrada(codigo::EjercicioDistintoDeLaDeclaracion, linea.mid(4, 4) + QStringLiteral(" - ")).ComoVariant();
        return std::nullopt;
    }
    const FormatoEjercicio formato = FormatoDeEjercicio(declaracion->ejercicio);
    const DisenoRegistro& diseno = DisenoDe(tipo, formato);
    if (delDeclarante && linea.size() >= diseno.campo("NIFDeclarante").fin()) {
        const QString nif = Trim(LeerCampo(linea, diseno, "NIFDeclarante"));
        // Compared as the declarant line's NIF found its declarant.
        if (nif.compare(declaracion->nifDeclarante, Qt::CaseInsensitive) != 0) {
            vBufferErrores = unaEntrada(codigo::LineaDeOtroDeclarante, nif).ComoVariant();
            return std::nullopt;
        }
    }
    return formato;
}

// In the years that may be in pesetas, column 180 of a declarant line says
// which currency the amounts after it are in: "P" pesetas, "E" euros. Any
// other mark names none; it is handed back, for the line to be refused
// rather than its amounts be taken for euros.
std::optional<QString> MarcaSinMoneda(const QString& linea, std::optional<qint64> ejercicio)
{
    if (!ejercicio || *ejercicio < PrimerEjercicio || *ejercicio >= PrimerEjercicioEnEuros)
        return std::nullopt;
    const QString marca = linea.mid(179, 1);
    if (marca == QLatin1String("P") || marca == QLatin1String("E"))
        return std::nullopt;
    return marca;
}

// The year of a submission-file line, columns 5 to 8, when they hold digits.
std::optional<qint64> EjercicioDeLinea(const QString& linea)
{
    return Importacion::LeerDigitos(linea.mid(4, 4));
}

// The faults of a submission file's declarant line in the columns its
// buffer leaves out: the form number (columns 2 to 4, before the buffer's
// fields) and the currency mark (column 180, after them), around the
// buffer's own faults `errores`.
ListaErroresImportacion ConFaltasDeLaLinea(const QString& linea, const ListaErroresImportacion& errores)
{
    ListaErroresImportacion lista;
    Importacion::ReglaModelo(LeerCampo(linea, disenos::Declarante2007, "Modelo"), lista);
    for (const ListaErroresImportacion::Entrada& e : errores.Entradas())
        lista.Agregar(e.codigo, e.valor);
    if (const std::optional<QString> marca = MarcaSinMoneda(linea, EjercicioDeLinea(linea)))
        lista.Agregar(codigo::EurosSobrePesetas, *marca);
    return lista;
}

// What a declarant line of a submission file lacks of its record. A state
// line is judged as it came: its conversion fills every column it makes.
std::optional<QString> CorteDeclarante(const QString& linea, const std::optional<QString>& estatal)
{
    return estatal ? CorteDeclaranteEstatal(*estatal) : CorteDeclaranteSoporte(linea);
}

// A line that could not be stored because another program kept the working
// database locked past the wait ends the call with a plain statement of it:
// the run must stop at this line, not file the lines after it as faults.
template <class Work>
auto DetenerSiBloqueada(Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const automation::Error& e) {
        if (e.number() != dao::ErrorNumber::TableLocked)
            throw;
        throw automation::Error(e.number(), e.source(),
                                QStringLiteral("The working database is locked by another program. This line was not "
                                               "stored and the import stops here. (%1)")
                                    .arg(e.description()));
    }
}

// Every read of a line and its store share one transaction of the working
// database: one lock cycle per line, and a line that fails stores nothing
// while the lines before it stay stored.
template <class Work>
auto EnUnaTransaccion(const QString& mdbmod, Work&& work) -> decltype(work())
{
    return Atender({nullptr, bd347mod, mdbmod}, [&] {
        dao::Transaction transaccion(Conexion().BaseDatos());
        auto resultado = work();
        transaccion.commit();
        return resultado;
    });
}

// Hands a judged line back: 3 when it has faults, else `alta` stores it.
template <class Alta>
quint8 Entregar(const BufferValores& buffer, const ListaErroresImportacion& errores, Variant& vBufferValores,
                Variant& vBufferErrores, Alta&& alta)
{
    vBufferValores = buffer.ComoVariant();
    vBufferErrores = errores.ComoVariant();
    if (errores.TieneErrores())
        return 3;
    alta();
    return 0;
}

} // namespace

const std::vector<automation::Member<cImpExp>>& cImpExp::members()
{
    using Self = cImpExp;
    static const auto list = MiembrosConRutas<Self>({
        {"EjercicioMax", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.EjercicioMax); }},
        {"EjercicioMax", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.EjercicioMax = requiredArgument(a, 0).toLong(); return Variant(); }},
        {"EjercicioMin", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.EjercicioMin); }},
        {"EjercicioMin", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.EjercicioMin = requiredArgument(a, 0).toLong(); return Variant(); }},
        {"Declaracion", CallKind::PropertyGet,
         [](Self& s, Arguments&) { return Variant(QString::number(s.Declaracion)); }},
        {"Declaracion", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.Declaracion = requiredArgument(a, 0).toLong(); return Variant(); }},
        {"Resultado", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant::fromByte(s.Resultado); }},
        {"Resultado", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.Resultado = requiredArgument(a, 0).toByte(); return Variant(); }},
        {"RechazarDeclaracion", CallKind::PropertyGet,
         [](Self& s, Arguments&) { return Variant(s.RechazarDeclaracion); }},
        {"RechazarDeclaracion", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.RechazarDeclaracion = requiredArgument(a, 0).toBool(); return Variant(); }},
        {"Convertir", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.Convertir); }},
        {"Convertir", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.Convertir = requiredArgument(a, 0).toBool(); return Variant(); }},
        {"Sujeto", CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant::fromByte(s.Sujeto); }},
        {"ObtenerDeclarantes", CallKind::Method,
         [](Self& s, Arguments& a) {
             requiredArgument(a, 1);
             return s.ObtenerDeclarantes(a[0], a[1]);
         }},
        {"importDte", CallKind::Method,
         [](Self& s, Arguments& a) {
             const QString linea = requiredArgument(a, 0).toString();
             requiredArgument(a, 2);
             return Variant::fromByte(DetenerSiBloqueada([&] { return s.importDte(linea, a[1], a[2]); }));
         },
         true},
        {"importSpte", CallKind::Method,
         [](Self& s, Arguments& a) {
             QString linea = requiredArgument(a, 0).toString();
             requiredArgument(a, 1);
             DetenerSiBloqueada([&] { s.importSpte(linea, a[1], opcional(automation::argument(a, 2))); });
             a[0] = Variant(linea);
             return Variant();
         },
         true},
        {"importOpeArr", CallKind::Method,
         [](Self& s, Arguments& a) {
             QString linea = requiredArgument(a, 0).toString();
             const quint8 arrOpe = requiredArgument(a, 4).toByte();
             const bool estatal = requiredArgument(a, 3).toBool();
             const quint8 r = DetenerSiBloqueada([&] { return s.importOpeArr(linea, a[1], a[2], estatal, arrOpe); });
             a[0] = Variant(linea);
             return Variant::fromByte(r);
         },
         true},
        {"ImportarDte_Cion", CallKind::Method,
         [](Self& s, Arguments& a) {
             const QString linea = requiredArgument(a, 0).toString();
             requiredArgument(a, 2);
             return Variant::fromByte(DetenerSiBloqueada([&] { return s.ImportarDte_Cion(linea, a[1], a[2]); }));
         },
         true},
        {"ComprobarDeclaracion", CallKind::Method,
         [](Self& s, Arguments& a) {
             requiredArgument(a, 1);
             return Variant(s.ComprobarDeclaracion(a[0], a[1]));
         }},
    });
    return list;
}

bool EsTipoRegistroValido(const QString& linea)
{
    if (linea.isEmpty())
        return false;
    const QChar c = linea.front();
    return c >= QLatin1Char('0') && c <= QLatin1Char('3');
}

Variant cImpExp::ObtenerDeclarantes(Variant& lngEjercicio, Variant& strMoneda)
{
    return ConEtiqueta("cImpExp.ObtenerDeclarantes ", [&] {
        qint32 ejercicio = lngEjercicio.toLong();
        QString moneda = strMoneda.toString();
        if (ejercicio == 0 && Trim(moneda).isEmpty()) {
            cDeclaraciones declaraciones;
            declaraciones.mdbmod = mdbmod;
            const Variant ultima = declaraciones.MaxEjerMon(false);
            // Row 1 of the table holds the latest year and its currency. With no
            // declaration at all there is no latest one to ask for.
            if (ultima.isNull() || ultima.isEmpty())
                throw automation::runtimeError(automation::ErrorNumber::InvalidUseOfNull);
            enum : int { ColumnaEjercicio, ColumnaMoneda };
            constexpr int primeraFila = 1;
            ejercicio = ultima.at(ColumnaEjercicio, primeraFila).toLong();
            moneda = ultima.at(ColumnaMoneda, primeraFila).toString();
            lngEjercicio = Variant(ejercicio);
            strMoneda = Variant(moneda);
        }
        return Atender({nullptr, bd347mod, mdbmod}, [&] { return cTImpExp().ObtenerDeclarantes(ejercicio, moneda); });
    });
}

quint8 cImpExp::importDte(const QString& linea, Variant& vBufferValores, Variant& vBufferErrores)
{
    if (!CaracteresValidos(linea, vBufferErrores))
        return 6;
    return EnUnaTransaccion(mdbmod, [&]() -> quint8 {
        const BufferValores buffer = CargarBufferDeclarante(linea);
        vBufferValores = buffer.ComoVariant();
        ServiciosBiblioteca servicios(mdblec, mdbmod);
        const ListaErroresImportacion errores = Importacion::ValidarDte(
            buffer, LimiteDeclarante, servicios, CamposCortadosDeclarante(linea), CorteDeclaranteFichero(linea));
        vBufferErrores = errores.ComoVariant();
        if (errores.TieneErrores())
            return 3;
        Variant registro = RegistroDeclarante(buffer);
        const qint32 existente = AlmacenImportacion(mdbmod).AltaDeclaranteNuevo(registro);
        if (existente > 0)
            registro.at(kTablaTDeclarante.Posicion("coddec")) = Variant(existente);
        vBufferValores = registro;
        return existente > 0 ? 1 : 0;
    });
}

bool cImpExp::ComprobarDeclaracion(const Variant& vBufferValores, Variant& vBufferErrores)
{
    ListaErroresImportacion errores;
    const bool valida = ComprobarDeclaracion(BufferValores::DesdeVariant(vBufferValores), errores);
    if (!valida)
        vBufferErrores = errores.ComoVariant();
    return valida;
}

bool cImpExp::ComprobarDeclaracion(const BufferValores& buffer, ListaErroresImportacion& errores)
{
    const QString textoEjercicio = buffer.Texto(kFilasDeclarante.Fila("Ejercicio"));
    const std::optional<qint64> ejercicio = Importacion::LeerDigitos(textoEjercicio);
    if (!ejercicio || *ejercicio < EjercicioMin || *ejercicio > EjercicioMax) {
        errores = unaEntrada(codigo::EjercicioDelRegistroFueraDeRango, textoEjercicio);
        return false;
    }
    AlmacenImportacion almacen(mdbmod);
    const qint32 declarante = almacen.BuscarDeclarante(Trim(buffer.Texto(kFilasDeclarante.Fila("NIF"))));
    if (declarante > 0 && almacen.DeclaracionDelEjercicio(declarante, qint32(*ejercicio)) > 0) {
        errores = unaEntrada(codigo::DeclaracionYaExiste, textoEjercicio);
        return false;
    }
    return true;
}

quint8 cImpExp::ImportarDte_Cion(const QString& linea, Variant& vBufferValores, Variant& vBufferErrores)
{
    return ImportarDeclarante(linea, CorteDeclaranteSoporte(linea), vBufferValores, vBufferErrores);
}

quint8 cImpExp::ImportarDeclarante(const QString& linea, const std::optional<QString>& corte, Variant& vBufferValores,
                                   Variant& vBufferErrores)
{
    if (!CaracteresValidos(linea, vBufferErrores)) {
        RechazarDeclaracion = true;
        return 6;
    }
    try {
        return EnUnaTransaccion(mdbmod, [&]() -> quint8 {
            const BufferValores buffer = CargarBufferDeclaranteSoporte(linea);
            vBufferValores = buffer.ComoVariant();
            ServiciosBiblioteca servicios(mdblec, mdbmod);
            ListaErroresImportacion errores = Importacion::ValidarDte(buffer, LimiteDeclarante, servicios, {}, corte);
            // A line cut short is told by that alone.
            if (!corte)
                errores = ConFaltasDeLaLinea(linea, errores);
            vBufferErrores = errores.ComoVariant();
            if (errores.TieneErrores()) {
                RechazarDeclaracion = true;
                return 3;
            }
            if (!ComprobarDeclaracion(buffer, errores)) {
                vBufferErrores = errores.ComoVariant();
                RechazarDeclaracion = true;
                return 4;
            }
            // Until the new declaration is stored, the lines that follow belong to
            // no declaration: a failed store must not leave them the previous one.
            Declaracion = 0;
            RechazarDeclaracion = true;
            const QString textoEjercicio = buffer.Texto(kFilasDeclarante.Fila("Ejercicio"));
            const qint32 ejercicio = qint32(Importacion::LeerDigitos(textoEjercicio).value_or(0));
            // The declarant record, and after it the year of its declaration.
            Variant registro = RegistroDeclarante(buffer);
            registro.redimPreserve(kTablaTDeclarante.Cuenta);
            registro.at(kTablaTDeclarante.Cuenta) = Variant(ejercicio);
            vBufferValores = registro;

            // Checked again where it is stored: another import may have stored a
            // declaration of the year since the check above.
            const AlmacenImportacion::DeclaracionNueva nueva =
                AlmacenImportacion(mdbmod).AltaDeclaracionImportada(registro, ejercicio);
            if (nueva.caso == AlmacenImportacion::DeclaracionNueva::YaDeclarado) {
                vBufferErrores = unaEntrada(codigo::DeclaracionYaExiste, textoEjercicio).ComoVariant();
                return 4;
            }
            if (nueva.caso != AlmacenImportacion::DeclaracionNueva::DeclaranteNuevo) {
                registro.at(kTablaTDeclarante.Posicion("coddec")) = Variant(nueva.declarante);
                vBufferValores = registro;
            }
            Declaracion = nueva.declaracion;
            RechazarDeclaracion = false;
            return quint8(nueva.caso);
        });
    } catch (...) {
        // A declarant line that failed (the lock not had, the store not
        // reaching the file) leaves no declaration for the lines after it.
        Declaracion = 0;
        RechazarDeclaracion = true;
        throw;
    }
}

bool cImpExp::ComprobarMoneda(const QString& linea, Variant& vBufferErrores)
{
    Resultado = 0;
    AlmacenImportacion almacen(mdbmod);
    const std::optional<AlmacenImportacion::Declaracion> declaracion = almacen.LeerDeclaracion(Declaracion);
    const QString moneda = declaracion ? declaracion->moneda : QString();
    // A line whose year cannot be read is of the declaration's year.
    std::optional<qint64> ejercicio = EjercicioDeLinea(linea);
    if (!ejercicio && declaracion)
        ejercicio = declaracion->ejercicio;
    if (const std::optional<QString> marca = MarcaSinMoneda(linea, ejercicio)) {
        vBufferErrores = unaEntrada(codigo::EurosSobrePesetas, *marca).ComoVariant();
        Resultado = 4;
        RechazarDeclaracion = true;
        return false;
    }
    const bool pesetas = linea.mid(179, 1) == QLatin1String("P");
    if (!pesetas) {
        if (!declaracion || moneda == QLatin1String("P")) {
            vBufferErrores = unaEntrada(codigo::EurosSobrePesetas, moneda).ComoVariant();
            Resultado = 4;
            RechazarDeclaracion = true;
        }
        return false;
    }
    return moneda == QLatin1String("E");
}

quint8 cImpExp::SujetoEstatal(const QString& linea) const
{
    const QString tipo = linea.left(1);
    if (tipo == QLatin1String("0"))
        return 0;
    if (tipo == QLatin1String("1"))
        return 1;
    if (tipo == QLatin1String("2")) {
        const QString hoja = linea.mid(75, 1);
        if (hoja == QLatin1String("D"))
            return 3;
        if (hoja == QLatin1String("I"))
            return 4;
    }
    return 5;
}

bool cImpExp::ConvertirEstatal(QString& linea, Variant& vBufferErrores)
{
    // A number of the state file: digits, right-aligned; nothing else reads
    // (no sign, no decimal point).
    const QString textoEjercicio = linea.mid(4, 4);
    const std::optional<qint64> ejercicio = Importacion::LeerDigitos(text::LTrim(textoEjercicio));
    if (!ejercicio) {
        vBufferErrores = unaEntrada(codigo::EjercicioNoNumerico, textoEjercicio).ComoVariant();
        return false;
    }
    linea = ConvertirRegistroEstatal(linea, qint32(*ejercicio));
    return true;
}

void cImpExp::importSpte(QString& linea, Variant& vBufferErrores, bool blnEstatal)
{
    const std::optional<QString> estatal = blnEstatal ? std::optional<QString>(linea) : std::nullopt;
    if (blnEstatal && !ConvertirEstatal(linea, vBufferErrores)) {
        // A state line whose year cannot be read is a fault of that line.
        Sujeto = SujetoEstatal(linea);
        if (Sujeto == 1) {
            Resultado = 6;
            RechazarDeclaracion = true;
            Convertir = false;
        } else if ((Sujeto == 3 || Sujeto == 4) && !RechazarDeclaracion) {
            Resultado = 6;
        }
        return;
    }
    if (!EsTipoRegistroValido(linea)) {
        Sujeto = 5;
        return;
    }
    Variant valores;
    switch (linea.front().unicode()) {
    case '0': Sujeto = 0; break;
    case '1':
        Sujeto = 1;
        Resultado = ImportarDeclarante(linea, CorteDeclarante(linea, estatal), valores, vBufferErrores);
        // Worked out after every declarant line, so that the amounts of the
        // lines that follow are never stored unconverted nor divided twice.
        if (Resultado <= 2 && !RechazarDeclaracion) {
            const quint8 resultado = Resultado;
            Convertir = ComprobarMoneda(linea, vBufferErrores);
            Resultado = resultado;
        } else {
            Convertir = false;
        }
        break;
    case '2':
        Sujeto = 3;
        if (!RechazarDeclaracion)
            Resultado = ImportarDetalle(TipoRegistro::Declarado, linea, valores, vBufferErrores, true);
        break;
    default:
        Sujeto = 4;
        if (!RechazarDeclaracion)
            Resultado = ImportarDetalle(TipoRegistro::Arrendamiento, linea, valores, vBufferErrores, true);
        break;
    }
}

quint8 cImpExp::importOpeArr(QString& linea, Variant& vBufferValores, Variant& vBufferErrores, bool blnEstatal,
                             quint8 ArrOpe)
{
    const bool declarados = ArrOpe == 0 || ArrOpe == 2;
    const bool arrendamientos = ArrOpe == 1 || ArrOpe == 2;
    const std::optional<QString> estatal = blnEstatal ? std::optional<QString>(linea) : std::nullopt;
    if (blnEstatal && !ConvertirEstatal(linea, vBufferErrores)) {
        Sujeto = SujetoEstatal(linea);
        if (Sujeto == 1) {
            Resultado = 6;
            RechazarDeclaracion = true;
        } else if (Sujeto == 3 || Sujeto == 4) {
            const bool elegido = Sujeto == 3 ? declarados : arrendamientos;
            Resultado = elegido && !RechazarDeclaracion ? 6 : 2;
        }
        return 0;
    }
    if (!EsTipoRegistroValido(linea)) {
        Sujeto = 5;
        return 0;
    }
    switch (linea.front().unicode()) {
    case '0': Sujeto = 0; break;
    case '1':
        Sujeto = 1;
        // A line that stops before its currency mark cannot tell whether the
        // amounts after it are pesetas: it rejects them as a mismatch does.
        if (const std::optional<QString> corte = CorteDeclarante(linea, estatal)) {
            vBufferErrores = unaEntrada(codigo::LongitudRegistro, *corte).ComoVariant();
            Resultado = 4;
            RechazarDeclaracion = true;
            Convertir = false;
        } else {
            Convertir = ComprobarMoneda(linea, vBufferErrores);
        }
        break;
    case '2':
        Sujeto = 3;
        Resultado = declarados && !RechazarDeclaracion
                        ? ImportarDetalle(TipoRegistro::Declarado, linea, vBufferValores, vBufferErrores, false)
                        : 2;
        break;
    default:
        Sujeto = 4;
        Resultado =
            arrendamientos && !RechazarDeclaracion
                ? ImportarDetalle(TipoRegistro::Arrendamiento, linea, vBufferValores, vBufferErrores, false)
                : 2;
        break;
    }
    return 0;
}

quint8 cImpExp::ImportarDetalle(TipoRegistro tipo, const QString& linea, Variant& vBufferValores,
                                Variant& vBufferErrores, bool delDeclarante)
{
    // Refused characters are looked for once, before anything else reads
    // the line, whatever its kind.
    if (!CaracteresValidos(linea, vBufferErrores))
        return 6;
    return EnUnaTransaccion(mdbmod, [&]() -> quint8 {
        const std::optional<FormatoEjercicio> formato =
            FormatoDeLinea(tipo, linea, mdbmod, Declaracion, delDeclarante, vBufferErrores);
        if (!formato)
            return 6;
        const FilaImportacion& fila = FilaDeImportacion(tipo, *formato);
        ServiciosBiblioteca servicios(mdblec, mdbmod);
        const ParametrosValidacion p{fila.limite, EjercicioMax, EjercicioMin, Declaracion};
        const BufferValores buffer = fila.cargar(linea, Convertir);
        const ListaErroresImportacion errores = fila.validar(buffer, p, servicios);
        return Entregar(buffer, errores, vBufferValores, vBufferErrores, [&] {
            AlmacenImportacion almacen(mdbmod);
            (almacen.*fila.alta)(fila.registro(buffer, *formato, Declaracion));
        });
    });
}

} // namespace tesmarn
