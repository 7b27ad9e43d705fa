#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// The export facade: hands the program the records of the submission file one
// declarant at a time, in the layouts of the run's year, and writes the
// declarants file itself. Holds no database between calls.
class cExportacion : public automation::DispatchObject<cExportacion>, public RutasBD
{
public:
    static const std::vector<automation::Member<cExportacion>>& members();

    qint32 Declaracion = 0;      // set by ExportarReg1, read by ExportarReg2 and ExportarReg3
    qint32 Ejercicio = 0;        // chooses the layouts
    QString Moneda;              // "E" or "P"
    qint32 NoTotalDeclArren = 0; // lines of kinds 2 and 3 since the caller last set it

    // Why the last ExportarDtes answered False; empty after a success.
    QString DescripcionError;
    // The system's error number when the last ExportarDtes answered False
    // because the system would not create or write the file (a full disk, a
    // folder that cannot be written); 0 otherwise, its reason then being
    // DescripcionError alone.
    qint32 ErrorSistema = 0;

    // True when every declarant was written; any failure gives False, with
    // the file that was at the path left as it was.
    bool ExportarDtes(const QString& strRuta, const automation::Variant& vBufferDeclarantes);
    qint32 TotalDeclarados(qint32 lngEjercicio, const QString& strMoneda, const QString& strDtes);
    QString ExportarReg0(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                         qint32 lngEjercicio);
    QString ExportarReg1(const automation::Variant& vBufferDeclarantes, qint32 intIndex);
    // Empty when the declaration has none; otherwise lines at 1 to n, 0 empty.
    automation::Variant ExportarReg2(const automation::Variant& vBufferDeclarantes, qint32 intIndex);
    automation::Variant ExportarReg3(const automation::Variant& vBufferDeclarantes, qint32 intIndex);
    // The lines of ExportarReg2 (ExportarReg3) in parts, so that a run can
    // write them as it reads them: at most lngCuantas lines, of the rows
    // whose key follows lngDesde, at 1 to n (Empty when none is left), and
    // lngDesde comes back as the key of the last one. Start from 0.
    automation::Variant ExportarReg2Tramo(const automation::Variant& vBufferDeclarantes, qint32 intIndex,
                                          qint32& lngDesde, qint32 lngCuantas);
    automation::Variant ExportarReg3Tramo(const automation::Variant& vBufferDeclarantes, qint32 intIndex,
                                          qint32& lngDesde, qint32 lngCuantas);
};

} // namespace tesmarn
