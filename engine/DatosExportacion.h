#pragma once

#include "engine/RegistroDeclarante.h"
#include "platform/dao/Database.h"

#include <functional>
#include <vector>

namespace tesmarn {

// What the export reads from the working database, in the load forms the
// record writers take: the declarant (DatosDeclarante), its declaration of a
// year, the key groups of a declaration, and its declared parties and leases
// streamed in key order (one query per list, not one per line). Every value
// enters the statements bound.
class DatosExportacion
{
public:
    explicit DatosExportacion(dao::Database& db) : m_db(db) {}

    // The 18 values of the declarant; error 3021 when no declarant has the key.
    std::vector<automation::Variant> CargarDeclarante(qint32 coddec);
    // The declarant's declaration of the year, whatever its currency; 0 when none.
    qint32 ObtenerDeclaracion(qint32 coddec, qint32 ejercicio);
    GruposClave Totales(qint32 coddecla);
    // Each party as its 27-value load form followed by its key (slot 27).
    void RecorrerDeclarados(qint32 coddecla, const std::function<void(Ranuras)>& fila);
    // Each lease as its 15-value load form followed by its key (slot 15).
    void RecorrerArrendamientos(qint32 coddecla, const std::function<void(Ranuras)>& fila);

    // The same, only the first `cuantos` whose key is above `desde`: a long
    // list read in parts, never held whole.
    void TramoDeclarados(qint32 coddecla, qint32 desde, qint32 cuantos, const std::function<void(Ranuras)>& fila);
    void TramoArrendamientos(qint32 coddecla, qint32 desde, qint32 cuantos, const std::function<void(Ranuras)>& fila);

private:
    dao::Database& m_db;
};

} // namespace tesmarn
