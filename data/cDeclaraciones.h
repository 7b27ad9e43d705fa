#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// Declarations: a declarant's forms by year, their creation, copy and
// deletion, and the per-key totals of their parties.
class cDeclaraciones : public automation::DispatchObject<cDeclaraciones>, public RutasBD
{
public:
    static const std::vector<automation::Member<cDeclaraciones>>& members();

    automation::Variant ObtenerDeclaraciones(qint32 lngDeclarante);
    // The declaration with its parties and leases, all of it or nothing.
    void EliminarDeclaracion(qint32 lngDeclaracion);
    // A copy of the declaration lngCodDeclaOrigen as a new declaration of
    // year lngEjerDes in strMoneda; answers the new key. One transaction.
    qint32 DuplicarDeclaracion(qint32 lngEjerOrg, qint32 lngEjerDes, const QString& strMoneda,
                               qint32 lngCodDeclaOrigen);
    qint32 GuardarDeclaracion(qint32 lngEjercicio, const QString& strMoneda, qint32 lngDeclarante);
    automation::Variant ObtenerTotalDeclarados(qint32 lngCodeclar);
    qint32 ObtenerTotalArrendamientos(qint32 lngCodeclar);
    qint32 ObtenerDeclaracion(qint32 lngCodDecl, qint32 lngEjercicio);
    automation::Variant MaxEjerMon(bool blnSoloEuros, qint16 intEjerMin = 0);
    QString ObtenerMonedaDcion(const automation::Variant& lngCodDcion);
    automation::Variant ObtenerTotalDeclaradosVarDtes(const automation::Variant& vBuffer, qint32 lngEjercicio);
    QString ObtenerEjercicioDcion(const automation::Variant& lngCodDcion);
};

} // namespace tesmarn
