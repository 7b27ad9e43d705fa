#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// Declared parties of a declaration: save, load, list, delete, and the
// duplicate test of the screens and the import.
class cDeclarado : public automation::DispatchObject<cDeclarado>, public RutasBD
{
public:
    static const std::vector<automation::Member<cDeclarado>>& members();

    bool DeclaradosCoincidentes(const QString& strCodDecl, const QString& strNif, const QString& strClaveOp,
                                const QString& strOptArr, const QString& strOptSeg, const QString& strOptRep,
                                qint32 lngCodOpe, qint32 lngEjerImp, const QString& opeivacaja,
                                const QString& opeinvsujpas, const QString& operegposadu);
    // Slot 0 equal to 0 inserts; any other key updates its row. Answers the key. With vLeido, what the caller read
    // (the record CargarDeclarado handed out, Null for a new one): nothing is stored when another copy of the
    // program changed the party since (error 3197), and after a save vLeido comes back as the record now stored.
    // Without it the save goes ahead as ever.
    qint32 GuardarDeclarado(const automation::Variant& vBufferResultado, automation::Variant* vLeido = nullptr);
    automation::Variant ObtenerDeclarados(qint32 lngDeclaracion);
    automation::Variant ObtenerDeclaradosOpe(qint32 lngDeclaracion);
    // The same rows in parts, for a reader that streams them: at most
    // lngCuantas parties whose key follows lngDesde, at 1 to n (Null when none
    // is left), and lngDesde comes back as the key of the last one. Start
    // from 0.
    automation::Variant ObtenerDeclaradosOpeTramo(qint32 lngDeclaracion, qint32& lngDesde, qint32 lngCuantas);
    // How many parties the declaration has.
    qint32 ContarDeclarados(qint32 lngDeclaracion);
    automation::Variant CargarDeclarado(qint32 lngDeclarado);
    void EliminarDeclarado(qint32 lngDeclarado);
    bool SeImportanTodos(qint32 lngDeclaracion);
    automation::Variant ObtenerDeclaradosSinValoresEnCamposNuevos2014(qint32 lngDeclaracion);
};

} // namespace tesmarn
