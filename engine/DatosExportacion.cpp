#include "engine/DatosExportacion.h"

#include "data/CargarBuffer.h"
#include "data/ColumnasTotales.h"
#include "engine/RanurasCarga.h"
#include "platform/dao/DaoError.h"

namespace tesmarn {

using automation::Variant;

namespace {

// The rows the record writers read are the load forms, each column taken
// from its table, so that a slot read by name is the column it names.
const QString SqlDeclarante = QStringLiteral("SELECT ") + UnirColumnas(ranuras::kCargaDeclarante) +
                              QStringLiteral(" FROM TDeclarante WHERE coddec = ?");

const QString SqlDeclaracion = QStringLiteral(
    "SELECT coddecla FROM TDeclaraciones WHERE coddecr = ? AND ejercicio = ? ORDER BY coddecla LIMIT 1");

// What each column of the key totals is worked out from, in their order.
struct ColumnaCalculada
{
    const char* columna;
    const char* expresion;
};
constexpr ColumnaCalculada kCalculoTotales[] = {
    {"claveopo", "claveopo"}, {"importe", "COALESCE(SUM(importe), 0)"}, {"cuenta", "COUNT(*)"}};

consteval bool EnElOrdenDeLosTotales()
{
    if (std::size(kCalculoTotales) != kTotalesPorClave.size())
        return false;
    for (std::size_t i = 0; i < kTotalesPorClave.size(); ++i)
        if (PosicionEn(kTotalesPorClave, kCalculoTotales[i].columna) != int(i))
            return false;
    return true;
}
static_assert(EnElOrdenDeLosTotales());

QString SelectTotales()
{
    QString columnas;
    for (const ColumnaCalculada& c : kCalculoTotales) {
        if (!columnas.isEmpty())
            columnas += QStringLiteral(", ");
        columnas += QLatin1String(c.expresion);
    }
    return QStringLiteral("SELECT ") + columnas;
}

const QString SqlTotales =
    SelectTotales() + QStringLiteral(" FROM tOperadores WHERE coddeclar = ? GROUP BY claveopo ORDER BY claveopo");

// A party and a lease row give the record writers their load form followed
// by their key.
static_assert(kTablaTDeclarados.Posicion("codope") == 0 && kTablaTArrendamientos.Posicion("codarr") == 0);

const QString SelectDeclarados =
    QStringLiteral("SELECT ") + UnirColumnas(kCargaDeclarado) + QStringLiteral(", codope FROM tOperadores ");

const QString SelectArrendamientos =
    QStringLiteral("SELECT ") + UnirColumnas(kCargaArrendamiento) + QStringLiteral(", codarr FROM TArrendamientos ");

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
