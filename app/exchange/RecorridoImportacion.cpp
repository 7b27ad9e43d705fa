/*
 * Drives an import one line per Paso: the reader gives a line, the outside checker cleans it, the
 * shared cImportacion stores it, and what that object reports in ImpAct and ResultImp is turned
 * into counters. Lines that cannot be used are also told in the error file. An error that stops
 * the run is kept in m_fallo before it is raised, so the screen can still query the counters and
 * the reason afterwards. The free functions above the class read a file on their own, to count its
 * lines or guess its format.
 */
#include "exchange/RecorridoImportacion.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "kit/RegistroDesaparecido.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/CreateObject.h"
#include "platform/dao/DaoError.h"
#include "platform/text/BasicStrings.h"

namespace ulmora {

TipoLinea TipoDeLinea(const QString& linea, bool estatal)
{
    // Even with `estatal`, a line starting with 0 is classified by its own first character and is
    // not converted. An empty line gives an empty kind and ends as LineaNoRegistro.
    const QString tipo = estatal && !linea.startsWith(QLatin1Char('0')) ? cImportacion::ConvertirLinea(linea)
                                                                          : linea.left(1);
    if (tipo == QLatin1String("0"))
        return LineaTipo0;
    if (tipo == QLatin1String("1"))
        return LineaDeclarante;
    if (tipo == QLatin1String("2"))
        return LineaDeclarado;
    if (tipo == QLatin1String("3"))
        return LineaArrendamiento;
    return LineaNoRegistro;
}

// Lines of kind 0 and lines that are no record add to the total alone, so it can exceed the sum of
// the three kinds. If `seguir` stops the reading, the counts reached so far are returned.
RecuentoLineas ContarLineas(const QString& ruta, bool estatal, const SeguirLectura& seguir)
{
    RecuentoLineas r;
    LectorLineas lector(ruta);
    lector.AlLeerBloque(seguir);
    QString linea;
    while (lector.Siguiente(linea)) {
        ++r.total;
        switch (TipoDeLinea(linea, estatal)) {
        case LineaDeclarante: ++r.declarantes; break;
        case LineaDeclarado: ++r.declarados; break;
        case LineaArrendamiento: ++r.arrendamientos; break;
        default: break;
        }
    }
    return r;
}

bool PareceFormatoEstatal(const QString& ruta)
{
    LectorLineas lector(ruta);
    QString linea;
    while (lector.Siguiente(linea)) {
        if (linea.startsWith(QLatin1Char('2'))) {
            // Index 75 is column 76. The first line starting with 2 decides, in either letter
            // case; if it is too short, mid gives an empty text and the answer is false.
            const QString c = text::UCase(linea.mid(75, 1));
            return c == QLatin1String("D") || c == QLatin1String("I");
        }
    }
    return false;
}

RecorridoImportacion::RecorridoImportacion(TipoImportacion tipo, const QString& ruta, std::int32_t arrOpe,
                                           std::int32_t declaracion, const SeguirLectura& seguir)
    : m_tipo(tipo), m_arrOpe(arrOpe), m_declaracion(declaracion)
{
    // The reader comes before the error file: when the import file cannot be opened, the error
    // leaves the previous run's error file untouched.
    m_lector = std::make_unique<LectorLineas>(ruta);
    m_lector->AlLeerBloque(seguir);
    m_errores.Abrir();
    m_comprobador = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
}

RecorridoImportacion::~RecorridoImportacion()
{
    Terminar();
}

// May be called more than once, and the destructor calls it again. Counters and m_fallo are kept,
// so results can be read after it.
void RecorridoImportacion::Terminar()
{
    if (m_lector)
        m_lector->Cerrar();
    m_errores.Cerrar();
}

bool RecorridoImportacion::Paso()
{
    QString linea;
    if (!m_lector || !m_lector->Siguiente(linea))
        return false;
    // Advanced before anything can fail, so messages carry the number of the line being handled,
    // starting at 1.
    ++m_linea;
    if (m_lector->larga()) {
        // No record is that long: the library never sees it.
        m_errores.EscribirNoRegistro(m_linea);
        // Contar gives such a line no row, so this flag is what lets hayErrores know of it.
        m_noRegistro = true;
        Contar(m_tipo, LineaNoRegistro, LineaImportada, m_contadores);
        return true;
    }
    // Upper-cased a character at a time: a whole-text upper-casing turns
    // "ß" into "SS" and moves every column after it.
    const QString limpia = text::UCase(
        m_comprobador
            .call(QStringLiteral("ValidarCaracErrEnImp"),
                  {automation::Variant(text::UCase(linea)), automation::Variant(QStringLiteral("*"))})
            .toString());
    // Looks for the replacement character given to the checker; once set, the flag stays for the
    // rest of the run.
    if (limpia.contains(QLatin1Char('*')))
        m_asteriscos = true;

    cImportacion& imp = cImportacion::instancia();
    try {
        switch (m_tipo) {
        case TipoImportacion::Soporte:
            imp.importSoporte(limpia, m_errores, m_linea);
            break;
        case TipoImportacion::Declarantes:
            imp.ImportarDtes(limpia, m_errores, m_linea);
            break;
        case TipoImportacion::OpeArr:
            // Set again before each line because the import object is shared and window events may
            // run between steps.
            imp.CodDecla = m_declaracion;
            imp.importOpeArr(limpia, m_errores, m_linea, m_arrOpe);
            break;
        }
    } catch (const automation::Error& e) {
        // Nothing of the line was stored (each line is stored whole or not
        // at all): it is an erroneous one of its kind.
        const std::int32_t tipo =
            m_tipo == TipoImportacion::Declarantes ? LineaDeclarante : TipoDeLinea(limpia, imp.Estatal);
        // Counted here because the rethrow below skips the normal count. A failed LineaDeclarado
        // in an OpeArr run adds one to the total and one each to ColTotal and ColErr of FilaOpe.
        Contar(m_tipo, tipo, LineaConFallos, m_contadores);
        Fallo fallo = DescribirFallo(tipo, e);
        fallo.linea = m_linea;
        m_fallo = fallo;
        try {
            // The text has a line break between the kind of record and the reason; a space
            // replaces it to keep one file line per failure.
            m_errores.EscribirFallo(m_linea, QString(fallo.texto).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        } catch (const automation::Error&) {
            // The same full disk may refuse this line too: the run's message
            // still tells it.
        }
        // The inner handler has finished by now, so this raises the import's own error again, not
        // one from writing the error file.
        throw;
    }
    if (m_tipo != TipoImportacion::Declarantes && imp.ImpAct == LineaNoRegistro) {
        m_errores.EscribirNoRegistro(m_linea);
        m_noRegistro = true;
    }
    // A declarant line has no row in an OpeArr run, so its failure is remembered here for
    // hayErrores.
    if (m_tipo == TipoImportacion::OpeArr && imp.ImpAct == LineaDeclarante && imp.ResultImp != LineaImportada)
        m_dteConFallo = true;
    Contar(m_tipo, m_tipo == TipoImportacion::Declarantes ? LineaDeclarante : imp.ImpAct, imp.ResultImp, m_contadores);
    // Comes after Contar so that this line's own count is also taken back; the call does not
    // return.
    if (m_tipo == TipoImportacion::OpeArr && imp.DeclaracionPerdida)
        DetenerSinDeclaracion();
    return true;
}

void RecorridoImportacion::DetenerSinDeclaracion()
{
    // Another copy of the program deleted the declaration, and with it every
    // line this run stored: none of them counts as imported, and no later
    // line could be.
    for (const FilaImportacion fila : {FilaOpe, FilaArr}) {
        // ColErr and ColTotal stay: a row with 8 imported, 2 erroneous and 10 in total becomes 0,
        // 2 and 10.
        m_contadores.celdas[fila][ColImp] = 0;
        m_contadores.celdas[fila][ColSus] = 0;
    }
    Fallo fallo;
    fallo.texto = General::TextoDesaparecido(General::Desaparecido::DeclaracionImportada);
    fallo.linea = m_linea;
    m_fallo = fallo;
    try {
        m_errores.EscribirFallo(m_linea, QString(fallo.texto).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    } catch (const automation::Error&) {
        // The run's message still tells it.
    }
    throw automation::Error(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("ulmora"), fallo.texto);
}

RecorridoImportacion::Fallo RecorridoImportacion::DescribirFallo(std::int32_t tipo, const automation::Error& e)
{
    Fallo f;
    const int registro = tipo == LineaDeclarado ? 640 : tipo == LineaArrendamiento ? 641 : 268;
    // A reason for a failed data write is tried first, then a recognised system message. If
    // neither gives a text, the error's own description is shown and `sistema` stays false.
    QString motivo = General::MotivoEscrituraDatos(e, OffsetIdioma);
    if (motivo.isEmpty())
        motivo = General::MotivoSistemaReconocido(e.description());
    f.sistema = !motivo.isEmpty();
    f.texto = Idioma::Texto(registro).trimmed() + QLatin1Char('\n') + (f.sistema ? motivo : e.description());
    return f;
}

bool RecorridoImportacion::hayErrores() const
{
    const auto& c = m_contadores;
    // A line that is no record is an error whatever the kind, and so is one
    // whose import stopped the run.
    if (m_noRegistro || m_fallo)
        return true;
    switch (m_tipo) {
    case TipoImportacion::Soporte:
        // Ignored parties and leases matter here because Contar puts their rejected lines in
        // ColIgn. Ignored declarants do not count as errors.
        return c.at(FilaDte, ColErr) > 0 || c.at(FilaOpe, ColErr) > 0 || c.at(FilaArr, ColErr) > 0
               || c.at(FilaOpe, ColIgn) > 0 || c.at(FilaArr, ColIgn) > 0;
    case TipoImportacion::Declarantes:
        return c.at(FilaDte, ColErr) > 0;
    case TipoImportacion::OpeArr:
        // The last condition reads the shared import object, so it reflects the most recent line
        // imported through it.
        return m_dteConFallo || c.at(FilaOpe, ColErr) > 0 || c.at(FilaArr, ColErr) > 0
               || cImportacion::instancia().ResultImp == LineaRechazada;
    }
    return false;
}

void RecorridoImportacion::Contar(TipoImportacion tipo, std::int32_t impAct, std::int32_t resultado,
                                  ContadoresImportacion& c)
{
    ++c.total;
    int fila = -1;
    if (impAct == LineaDeclarante && tipo != TipoImportacion::OpeArr)
        fila = FilaDte;
    else if (impAct == LineaDeclarado && tipo != TipoImportacion::Declarantes)
        fila = FilaOpe;
    else if (impAct == LineaArrendamiento && tipo != TipoImportacion::Declarantes)
        fila = FilaArr;
    // A line whose kind has no row in this run, such as a declarant in an OpeArr run, has already
    // counted in the total and goes no further.
    if (fila < 0)
        return;
    auto& f = c.celdas[fila];
    ++f[ColTotal];
    // An outcome without a column still counts in ColTotal, so that can exceed the sum of the
    // other four.
    int columna = -1;
    if (tipo == TipoImportacion::OpeArr) {
        if (resultado == LineaImportada)
            columna = ColImp;
        else if (resultado == LineaConFallos || resultado == LineaRechazada || resultado == LineaCaracteres)
            columna = ColErr;
    } else if (fila == FilaDte) {
        switch (resultado) {
        case LineaImportada: columna = ColImp; break;
        case LineaSustituida: columna = ColSus; break;
        case LineaIgnorada: columna = ColIgn; break;
        case LineaConFallos: case LineaRechazada: case LineaCaracteres: columna = ColErr; break;
        default: break;
        }
    } else {
        // For parties and leases a rejection counts as ignored, unlike for declarants:
        // LineaRechazada on a lease adds to ColIgn of FilaArr, on a declarant to ColErr of
        // FilaDte.
        switch (resultado) {
        case LineaImportada: columna = ColImp; break;
        case LineaSustituida: columna = ColSus; break;
        case LineaIgnorada: case LineaRechazada: columna = ColIgn; break;
        case LineaConFallos: case LineaCaracteres: columna = ColErr; break;
        default: break;
        }
    }
    if (columna >= 0)
        ++f[columna];
}

} // namespace ulmora
