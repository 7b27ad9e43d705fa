#include "engine/DatosExportacion.h"

#include "platform/dao/DaoError.h"

namespace tesmarn {

using automation::Variant;

namespace {

// Names are stored with their apostrophes as acute accents; the load forms
// give them back as apostrophes.
#define TEXTO(col) "replace(" col ", '´', '''')"

const QString SqlDeclarante = QStringLiteral(
    "SELECT coddec, " TEXTO("dni_cifd") ", " TEXTO("nombred") ", " TEXTO("viad") ", " TEXTO("domiciliod")
    ", numerod, " TEXTO("letrad") ", " TEXTO("escalerad") ", " TEXTO("pisod") ", " TEXTO("manod")
    ", cod, codpostald, " TEXTO("municipiod") ", prefijod, " TEXTO("telefonod") ", " TEXTO("nombrepd")
    ", prefijopd, " TEXTO("telefonopd") " FROM TDeclarante WHERE coddec = ?");

const QString SqlDeclaracion = QStringLiteral(
    "SELECT coddecla FROM TDeclaraciones WHERE coddecr = ? AND ejercicio = ? ORDER BY coddecla LIMIT 1");

const QString SqlTotales = QStringLiteral(
    "SELECT claveopo, COALESCE(SUM(importe), 0), COUNT(*) FROM tOperadores WHERE coddeclar = ? "
    "GROUP BY claveopo ORDER BY claveopo");

const QString SqlDeclarados = QStringLiteral(
    "SELECT coddeclar, provo, " TEXTO("paiso") ", " TEXTO("nifo") ", " TEXTO("razon") ", " TEXTO("claveopo")
    ", importe, impmet, impinm, " TEXTO("claverep") ", " TEXTO("opeseg") ", " TEXTO("opearr")
    ", impopet1, impopet2, impopet3, impopet4, impmobt1, impmobt2, impmobt3, impmobt4, ejerimpmet, "
    TEXTO("siglaspaisintra") ", " TEXTO("nifpaisintra") ", " TEXTO("opeivacaja") ", " TEXTO("opeinvsujpas")
    ", " TEXTO("operegposadu") ", impanudevopecaj, codope FROM tOperadores WHERE coddeclar = ? ORDER BY codope");

const QString SqlArrendamientos = QStringLiteral(
    "SELECT coddeclar, provi, " TEXTO("paiso") ", " TEXTO("nifa") ", " TEXTO("razon") ", importe, "
    TEXTO("municipioa") ", " TEXTO("refcat") ", " TEXTO("viaa") ", " TEXTO("domicilioa") ", numeroa, "
    TEXTO("escaleraa") ", " TEXTO("pisoa") ", " TEXTO("puertaa") ", prova, codarr "
    "FROM TArrendamientos WHERE coddeclar = ? ORDER BY codarr");

#undef TEXTO

} // namespace

std::vector<Variant> DatosExportacion::CargarDeclarante(qint32 coddec)
{
    std::vector<Variant> fila;
    m_db.forEachRow(SqlDeclarante, {coddec}, [&](const std::vector<Variant>& r) { fila = r; });
    if (fila.empty()) {
        throw automation::Error(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("Tesmarn"),
                                QStringLiteral("No hay ningún declarante con la clave %1.").arg(coddec));
    }
    // The store keeps the postal code's last digits as a number; the load
    // form holds the last three characters of its text.
    Variant& cp = fila[11];
    cp = cp.isNull() ? Variant(QString()) : Variant(cp.toString().right(3));
    return fila;
}

qint32 DatosExportacion::ObtenerDeclaracion(qint32 coddec, qint32 ejercicio)
{
    const Variant clave = m_db.scalar(SqlDeclaracion, {coddec, ejercicio});
    return clave.isEmpty() || clave.isNull() ? 0 : clave.toLong();
}

GruposClave DatosExportacion::Totales(qint32 coddecla)
{
    GruposClave grupos;
    m_db.forEachRow(SqlTotales, {coddecla}, [&](const std::vector<Variant>& r) {
        grupos.Anotar(TextoDe(r[0]), NumeroEstricto(r[2], "NumClave"), NumeroOCero(r[1], "ImporteClave"));
    });
    return grupos;
}

void DatosExportacion::RecorrerDeclarados(qint32 coddecla, const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlDeclarados, {coddecla}, [&](const std::vector<Variant>& r) { fila(Ranuras(r)); });
}

void DatosExportacion::RecorrerArrendamientos(qint32 coddecla, const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlArrendamientos, {coddecla}, [&](const std::vector<Variant>& r) { fila(Ranuras(r)); });
}

} // namespace tesmarn
