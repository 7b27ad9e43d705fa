#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// Declarants: load, save, delete (with their declarations), list, and the
// NIF lookup of the import.
class cDeclarante : public automation::DispatchObject<cDeclarante>, public RutasBD
{
public:
    static const std::vector<automation::Member<cDeclarante>>& members();

    // Replaces vBufferResultado with the 18-value DatosDeclarante of the key.
    void CargarDeclarante(qint32 lngCoddec, automation::Variant& vBufferResultado);
    // Stores the declarant (slot 0 equal to 0 inserts) and answers its key. With vLeido, what the caller read (the
    // record CargarDeclarante handed out, Null for a new one): nothing is stored when another copy of the program
    // changed the declarant since (error 3197), and after a save vLeido comes back as the record now stored. Without
    // it the save goes ahead as ever.
    qint32 GuardarDeclarante(const automation::Variant& vBufferResultado, automation::Variant* vLeido = nullptr);
    // With bDeclaraciones, the declarant's declarations with their parties
    // and leases go too; all of it or nothing.
    void EliminarDeclarante(qint32 SecDte, bool bDeclaraciones = false);
    automation::Variant ObtenerUltimosDeclarantes();
    qint32 NifRepetido(const QString& strNif);
    automation::Variant ObtenerDeclarantes();
};

} // namespace tesmarn
