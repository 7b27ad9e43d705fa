#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// Catalogue lookups, service addresses, the user settings and the NIF checks.
// No member handles errors: they reach the caller as they are.
class cDatosGenerales : public automation::DispatchObject<cDatosGenerales>, public RutasBD
{
public:
    static const std::vector<automation::Member<cDatosGenerales>>& members();

    bool ValidaNifIntra(const QString& Cadena, const QString& strPais);
    qint32 NumeroDeclarantes();
    automation::Variant CargarResultado(const QString& strCadena);
    QString ObtenerDescriVia(const QString& strCod, qint32 lngIdioma);
    QString ObtenerNombreProvincia(const QString& strCod, qint32 lngIdioma);
    QString ObtenerDesClave(const QString& strCod, const QString& strMoneda, qint32 lngIdioma);
    automation::Variant ObtenerDescripciones(qint32 lngIdioma);
    QString ObtenerDesPais(qint32 lngCodPais, qint32 lngIdioma);
    QString ObtenerNombrePaisIntra(const QString& strCod, qint32 lngIdioma);
    QString RecogerRutaURL(quint8 btRegistro);
    bool ValidaNifCif(const QString& Cadena, bool blnSinLetra = false);
    QString ObtenerIdioma();
    qint16 ObtenerActOnline();
    void CambiarIdioma(const QString& sidioma);
    void GuardarActOnline(qint16 intActOnline);
    QString ObtenerURLAct();
};

} // namespace tesmarn
