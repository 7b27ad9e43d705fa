#pragma once

#include "data/ColumnasTotales.h"
#include "engine/ValoresRegistro.h"

#include <array>

namespace tesmarn {

// The five key groups A to E of the declarant record: the number of declared
// parties of each key and the sum of their amounts, in stored hundredths.
// Keys F and G, and any other, belong to no group.
struct GruposClave
{
    std::array<qint64, 5> numero{};
    std::array<qint64, 5> importe{};

    // A key given twice keeps the later values.
    void Anotar(const QString& clave, qint64 numeroDeClave, qint64 importeDeClave);

    // From a TotalesClave table (its columns below; rows from 1), or Null.
    static GruposClave DeTotales(const automation::Variant& totalesClave);
};

// The columns of a TotalesClave table, and of every query of the key totals.
struct ColumnasTotalesClave
{
    static constexpr int Clave = PosicionEn(kTotalesPorClave, "claveopo");
    static constexpr int Importe = PosicionEn(kTotalesPorClave, "importe");
    static constexpr int Numero = PosicionEn(kTotalesPorClave, "cuenta");
};

// The declarant record (kind 1) from the declarant (DatosDeclarante: slots 1,
// 2 and 10), the key groups of its declaration, the run's currency and year.
// Before 2011 a peseta declaration's totals are converted to euros; from 2011
// the currency is not used.
QString ExportarReg1_2007(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio);
QString ExportarReg1_2008(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio);
QString ExportarReg1_2011(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio);
QString ExportarReg1_2014(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio);

} // namespace tesmarn
