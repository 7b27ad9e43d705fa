#pragma once

#include "platform/automation/Variant.h"

namespace tesmarn {

// The two queries of the import and export facades over the working
// database. They run on the library's shared connection, which the caller
// has opened on the working database. Lives for one call.
class cTImpExp
{
public:
    // coddec, dni_cifd, nombred of the declarants with a declaration of that
    // year and currency, by NIF (a TablaResultado); Null when none qualifies.
    automation::Variant ObtenerDeclarantes(qint32 lngEjercicio, const QString& strMoneda);
    // Declared parties plus leases of the declarations of that year and
    // currency whose declarant is one of `strDtes` (keys in decimal, separated
    // by ","). The keys enter the query bound, never as text of the statement.
    qint32 TotalDeclarados(qint32 lngEjercicio, const QString& strMoneda, const QString& strDtes);
};

} // namespace tesmarn
