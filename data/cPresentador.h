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
    // Stores the presenter and answers its key; a key of 0 saves over the stored presenter, if any. With vLeido,
    // what the caller read (the record CargarPresentador handed out, Null for a new one): nothing is stored when
    // another copy of the program changed the presenter since (error 3197), and after a save vLeido comes back as
    // the record now stored. Without it the save goes ahead as ever.
    qint32 GuardarPresentador(const automation::Variant& vBufferResultado, automation::Variant* vLeido = nullptr);
    void EliminarPresentador(qint32 lngCodpres);
    qint32 NifRepetido(const QString& strNif);
};

} // namespace tesmarn
