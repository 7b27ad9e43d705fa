#include "engine/DatosExportacion.h"

#include "data/CargarBuffer.h"
#include "engine/RanurasCarga.h"
#include "platform/dao/DaoError.h"

namespace tesmarn {

using automation::Variant;

namespace {

const QString SqlDeclarante = QStringLiteral(
    "SELECT coddec, dni_cifd, nombred, viad, domiciliod, numerod, letrad, escalerad, pisod, manod, cod, "
    "codpostald, municipiod, prefijod, telefonod, nombrepd, prefijopd, telefonopd FROM TDeclarante WHERE coddec = ?");

const QString SqlDeclaracion = QStringLiteral(
    "SELECT coddecla FROM TDeclaraciones WHERE coddecr = ? AND ejercicio = ? ORDER BY coddecla LIMIT 1");

// In the order of ColumnasTotalesClave.
const QString SqlTotales = QStringLiteral(
    "SELECT claveopo, COALESCE(SUM(importe), 0), COUNT(*) FROM tOperadores WHERE coddeclar = ? "
    "GROUP BY claveopo ORDER BY claveopo");

// What a party and a lease row give the record writers, in their order.
const QString SelectDeclarados = QStringLiteral(
    "SELECT coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg, opearr, "
    "impopet1, impopet2, impopet3, impopet4, impmobt1, impmobt2, impmobt3, impmobt4, ejerimpmet, siglaspaisintra, "
    "nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj, codope FROM tOperadores ");

const QString SelectArrendamientos = QStringLiteral(
    "SELECT coddeclar, provi, paiso, nifa, razon, importe, municipioa, refcat, viaa, domicilioa, numeroa, "
    "escaleraa, pisoa, puertaa, prova, codarr FROM TArrendamientos ");

const QString SqlDeclarados = SelectDeclarados + QStringLiteral("WHERE coddeclar = ? ORDER BY codope");

const QString SqlTramoDeclarados =
    SelectDeclarados + QStringLiteral("WHERE coddeclar = ? AND codope > ? ORDER BY codope LIMIT ?");

const QString SqlArrendamientos = SelectArrendamientos + QStringLiteral("WHERE coddeclar = ? ORDER BY codarr");

const QString SqlTramoArrendamientos =
    SelectArrendamientos + QStringLiteral("WHERE coddeclar = ? AND codarr > ? ORDER BY codarr LIMIT ?");

// Names are stored with their apostrophes as acute accents; the load forms
// give them back as apostrophes. Rows without one pass as they are.
void conComillas(const std::vector<Variant>& fila, const std::function<void(Ranuras)>& destino)
{
    const QChar agudo(0x00B4);
    for (const Variant& v : fila) {
        if (v.type() == automation::VarType::String && v.toString().contains(agudo)) {
            std::vector<Variant> copia = fila;
            for (Variant& c : copia) {
                if (c.type() == automation::VarType::String)
                    c = Variant(PonerComillas(c));
            }
            destino(copia);
            return;
        }
    }
    destino(fila);
}

} // namespace

std::vector<Variant> DatosExportacion::CargarDeclarante(qint32 coddec)
{
    std::vector<Variant> fila;
    m_db.forEachRow(SqlDeclarante, {coddec}, [&](const std::vector<Variant>& r) {
        conComillas(r, [&](Ranuras valores) { fila.assign(valores.begin(), valores.end()); });
    });
    if (fila.empty()) {
        throw automation::Error(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("Tesmarn"),
                                QStringLiteral("No hay ningún declarante con la clave %1.").arg(coddec));
    }
    // The store keeps the postal code's last digits as a number; the load
    // form holds the last three characters of its text.
    Variant& cp = fila[std::size_t(ranuras::Declarante::CodPostal)];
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
        using C = ColumnasTotalesClave;
        grupos.Anotar(TextoDe(r[C::Clave]), NumeroEstricto(r[C::Numero], "NumClave"),
                      NumeroOCero(r[C::Importe], "ImporteClave"));
    });
    return grupos;
}

void DatosExportacion::RecorrerDeclarados(qint32 coddecla, const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlDeclarados, {coddecla}, [&](const std::vector<Variant>& r) { conComillas(r, fila); });
}

void DatosExportacion::RecorrerArrendamientos(qint32 coddecla, const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlArrendamientos, {coddecla}, [&](const std::vector<Variant>& r) { conComillas(r, fila); });
}

void DatosExportacion::TramoDeclarados(qint32 coddecla, qint32 desde, qint32 cuantos,
                                       const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlTramoDeclarados, {coddecla, desde, cuantos},
                    [&](const std::vector<Variant>& r) { conComillas(r, fila); });
}

void DatosExportacion::TramoArrendamientos(qint32 coddecla, qint32 desde, qint32 cuantos,
                                           const std::function<void(Ranuras)>& fila)
{
    m_db.forEachRow(SqlTramoArrendamientos, {coddecla, desde, cuantos},
                    [&](const std::vector<Variant>& r) { conComillas(r, fila); });
}

} // namespace tesmarn
