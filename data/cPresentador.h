#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// The presenter: the one person or firm that files for a group of declarants.
class cPresentador : public automation::DispatchObject<cPresentador>, public RutasBD
{
public:
    static const std::vector<automation::Member<cPresentador>>& members();

    // Replaces vBufferResultado with the presenter's DatosDeclarante; key 0,
    // empty texts and zeros when none is stored.
    void CargarPresentador(automation::Variant& vBufferResultado);
    qint32 GuardarPresentador(const automation::Variant& vBufferResultado);
    void EliminarPresentador(qint32 lngCodpres);
    qint32 NifRepetido(const QString& strNif);
};

} // namespace tesmarn
