/*
 * Lists the columns each working table needs and compares them with the names a database reports.
 * Base columns are required outright, while a group added by an upgrade step is required only when
 * its marker column is present. The comparison ignores case, and the answer keeps the spelling and
 * order of the list here.
 */
#include "data/EsquemaTrabajo.h"

#include <QSet>

namespace tesmarn {

namespace {

struct PasoColumnas
{
    // Looked up as written in a set of lower-cased names, so a marker must be spelled in lower
    // case or its group would never be checked.
    const char* marcador;
    QStringList columnas;
};

struct TablaTrabajo
{
    const char* nombre;
    QStringList propias;           // in every release
    QList<PasoColumnas> agregadas; // by the upgrade steps
};

const QList<TablaTrabajo>& Tablas()
{
    static const QList<TablaTrabajo> tablas{
        {"TDeclarante",
         {"coddec", "dni_cifd", "nombred", "viad", "domiciliod", "numerod", "letrad", "escalerad", "pisod", "manod",
          "cod", "codpostald", "municipiod", "prefijod", "telefonod", "nombrepd", "prefijopd", "telefonopd"},
         {}},
        {"TPresentador",
         {"codpres", "dni_cif", "nombre", "via", "domicilio", "numero", "letra", "escalera", "piso", "mano", "cod",
          "codpostal", "municipio", "prefijo", "telefono", "nombrep", "prefijop", "telefonop"},
         {}},
        {"TDeclaraciones", {"coddecla", "coddecr", "ejercicio", "moneda"}, {}},
        {"tOperadores",
         {"codope", "coddeclar", "provo", "paiso", "nifo", "razon", "claveopo", "importe", "claverep", "opeseg",
          "opearr"},
         {{"impmet", {"impmet", "impinm"}},
          {"ejerimpmet",
           {"ejerimpmet", "impopet1", "impopet2", "impopet3", "impopet4", "impmobt1", "impmobt2", "impmobt3",
            "impmobt4"}},
          {"siglaspaisintra",
           {"siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu", "impanudevopecaj"}}}},
        {"TArrendamientos",
         {"codarr", "coddeclar", "prova", "paiso", "nifa", "razon", "importe", "municipioa", "refcat", "viaa",
          "domicilioa", "numeroa", "escaleraa", "pisoa", "puertaa"},
         {{"provi", {"provi"}}}},
        {"tGeneral", {"Idioma", "ActOnline"}, {}},
    };
    return tablas;
}

} // namespace

QStringList ColumnasQueFaltan(const QString& tabla, const QStringList& columnas)
{
    QSet<QString> tiene;
    for (const QString& c : columnas)
        tiene.insert(c.toLower());
    QStringList faltan;
    const auto anotar = [&](const QStringList& exigidas) {
        for (const QString& c : exigidas) {
            if (!tiene.contains(c.toLower()))
                faltan << c;
        }
    };
    for (const TablaTrabajo& t : Tablas()) {
        if (tabla.compare(QLatin1String(t.nombre), Qt::CaseInsensitive) != 0)
            continue;
        anotar(t.propias);
        for (const PasoColumnas& paso : t.agregadas) {
            // Without the marker the step has not run yet, so its columns are not reported. With
            // impmet present and impinm absent, impinm is reported; with both absent, neither is.
            if (tiene.contains(QLatin1String(paso.marcador)))
                anotar(paso.columnas);
        }
    }
    return faltan;
}

} // namespace tesmarn
