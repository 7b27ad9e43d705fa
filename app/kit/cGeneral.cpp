/*
 * Keeps the language, year and currency in use, fills lists from catalogues and looks up
 * descriptions. The lookups and checks each create a cDatosGenerales object and call its method by
 * name, with the arguments wrapped as Variants. For a list, the tag chooses a statement,
 * CargarResultado runs it and MostrarDatosLista adds the rows. Most texts depend on OffsetIdioma,
 * so setIDI has to run before they are asked for.
 */
#include "kit/cGeneral.h"

#include "data/Ejercicios.h"
#include "kit/Automatizacion.h"
#include "kit/Globales.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"

namespace ulmora {

using automation::Variant;

namespace {

// Offset 0 takes the first name, any other the second; the result is a column name that goes into
// the statement.
QString elegir(const char* castellano, const char* euskera)
{
    return QString::fromLatin1(OffsetIdioma == 0 ? castellano : euskera);
}


} // namespace

cGeneral& cGeneral::instancia()
{
    static cGeneral unico;
    return unico;
}

// The match with "E" is exact: "E" gives offset 10000, while "e" or an empty text gives 0.
// Descriptions already loaded by ObtenerDescripciones are not loaded again here.
void cGeneral::setIDI(const QString& idioma)
{
    m_idi = idioma;
    ModificarIdioma(idioma);
    OffsetIdioma = idioma == QLatin1String("E") ? 10000 : 0;
}

void cGeneral::ModificarIdioma(const QString& sIdioma)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Mod);
    datos.call(QStringLiteral("CambiarIdioma"), {Variant(sIdioma)});
}

// The buffer keeps the language that the offset had at this call, so it must be filled again after
// setIDI changes it.
void cGeneral::ObtenerDescripciones()
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    vBufferClaveDes = datos.call(QStringLiteral("ObtenerDescripciones"), {Variant(OffsetIdioma)});
}

void cGeneral::AbrirDeclaracion(std::int32_t ejercicio, const QString& moneda)
{
    m_ejercicio = ejercicio;
    m_moneda = moneda.trimmed();
}

// The closed state is year 0 with currency "E", not an empty currency.
void cGeneral::CerrarDeclaracion()
{
    m_ejercicio = 0;
    m_moneda = QStringLiteral("E");
}

// The tag is compared without case, and a list with an unknown tag is left as it is. Nothing here
// empties the list first, so a caller that fills it again must see to that.
void cGeneral::InicializarListas(ui::ListView* lsvLista)
{
    // Fixed statements chosen by tag, language and year: nothing typed enters them.
    const QString etiqueta = ui::tag(lsvLista).toUpper();
    QString sql;
    if (etiqueta == QLatin1String("SIGLAS")) {
        sql = QStringLiteral("SELECT Codigo, %1 FROM TSIGLASVIA ORDER BY Codigo").arg(elegir("Cas", "Eus"));
    } else if (etiqueta == QLatin1String("PROVA") || etiqueta == QLatin1String("PROVI")) {
        // Both %1 take the same column, so the names are sorted in the language in which they are
        // shown.
        sql = QStringLiteral("SELECT PRO_ID, %1 FROM TProvincias ORDER BY %1").arg(elegir("PRO_CAS", "PRO_EUS"));
    } else if (etiqueta == QLatin1String("CLAVEDES")) {
        const QString descripcion = elegir("descripcionc", "descripcione");
        // When the declaration's year has no F and G keys, the filter leaves them out; otherwise
        // it is empty and the statement has no WHERE.
        const QString filtro = tesmarn::TieneClavesFG(EjercicioDeclaracion()) ? QString() : QStringLiteral(" WHERE codigo NOT IN ('F', 'G')");
        sql = QStringLiteral("SELECT codigo, %1 FROM TOperaciones%2 ORDER BY %1").arg(descripcion, filtro);
    } else if (etiqueta == QLatin1String("PAIS")) {
        // The country table depends on the year too, so a list filled for one declaration may not
        // suit another.
        const QString tabla = !tesmarn::PaisesNumericos(EjercicioDeclaracion()) ? QStringLiteral("TPaisesa") : QStringLiteral("TPaises");
        sql = QStringLiteral("SELECT CODIGO, %1 FROM %2 ORDER BY %1").arg(elegir("PAISCAS", "PAISEUS"), tabla);
    } else if (etiqueta == QLatin1String("PAISINTRA")) {
        // The smaller letter is set on the list itself and stays after the filling.
        QFont letra = lsvLista->font();
        letra.setPointSize(8);
        lsvLista->setFont(letra);
        sql = QStringLiteral("SELECT SIGLASPAIS, %1 FROM TSiglasPais ORDER BY %1").arg(elegir("PAIS", "PAISEUS"));
    } else if (etiqueta == QLatin1String("EJERCICIO")) {
        // Both ends count: a first year 2001 and a last year 2004 would give 4 rows.
        const int filas = tesmarn::UltimoEjercicio - tesmarn::PrimerEjercicio + 1;
        // Shaped like a query's result, column first and then row, so that MostrarDatosLista can
        // show it. Row 0 stays unfilled because the rows are read from 1.
        Variant anios = Variant::array(0, 1, 0, filas);
        for (int fila = 1; fila <= filas; ++fila) {
            const auto anio = std::int32_t(tesmarn::PrimerEjercicio + fila - 1);
            anios.at(ColCodigoCatalogo, fila) = Variant(anio);
            anios.at(ColTextoCatalogo, fila) = Variant(anio);
        }
        // The years come from constants, so no query is run.
        MostrarDatosLista(lsvLista, anios);
        return;
    } else {
        return;
    }
    MostrarDatosLista(lsvLista, CargarResultado(sql));
}

Variant cGeneral::CargarResultado(const QString& Cadena)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos.call(QStringLiteral("CargarResultado"), {Variant(Cadena)});
}

void cGeneral::MostrarDatosLista(ui::ListView* lsvLista, const Variant& vResultado)
{
    // A query without rows answers null: the list simply stays empty.
    if (!vResultado.isArray())
        return;
    // The second dimension holds the rows. The key is the code after a "c", so code 28 gets the
    // key "c28", and whoever reads a code back from a key must drop that letter.
    for (int fila = 1; fila <= vResultado.ubound(2); ++fila)
        lsvLista->addItem(QStringLiteral("c") + vResultado.at(ColCodigoCatalogo, fila).toString(),
                          vResultado.at(ColTextoCatalogo, fila).toString());
}

QString cGeneral::ObtenerDesPais(std::int32_t lngCodPais)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos.call(QStringLiteral("ObtenerDesPais"), {Variant(lngCodPais), Variant(OffsetIdioma)}).toString();
}

// The language comes from the caller here, not from OffsetIdioma as in the other lookups.
QString cGeneral::ObtenerNombrePaisIntra(const QString& lngCodPais, std::int32_t idioma)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos.call(QStringLiteral("ObtenerNombrePaisIntra"), {Variant(lngCodPais), Variant(idioma)}).toString();
}

QString cGeneral::ObtenerVia(const QString& strSiglas)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos.call(QStringLiteral("ObtenerDescriVia"), {Variant(strSiglas), Variant(OffsetIdioma)}).toString();
}

QString cGeneral::ObtenerProvincia(const QString& strProvincia)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos.call(QStringLiteral("ObtenerNombreProvincia"), {Variant(strProvincia), Variant(OffsetIdioma)})
        .toString();
}

// The description is asked for by currency as well as by key and language.
QString cGeneral::ObtenerDesClave(const QString& strOperacion)
{
    const QString moneda = MonedaDeclaracion();
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    return datos
        .call(QStringLiteral("ObtenerDesClave"), {Variant(strOperacion), Variant(moneda), Variant(OffsetIdioma)})
        .toString();
}

// The two checks ask for no request route (Ninguna), where the lookups use Lec and the language
// change uses Mod.
bool cGeneral::ValidaNifCif(const QString& Cadena, bool blnSinLetra)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Ninguna);
    return datos.call(QStringLiteral("ValidaNifCif"), {Variant(Cadena), Variant(blnSinLetra)}).toBool();
}

// The library's method has another name, ValidaNifIntra, and takes the number first and the
// country letters second.
bool cGeneral::ValidarNIFExtranjero(const QString& Cadena, const QString& Siglas)
{
    auto datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Ninguna);
    return datos.call(QStringLiteral("ValidaNifIntra"), {Variant(Cadena), Variant(Siglas)}).toBool();
}

} // namespace ulmora
