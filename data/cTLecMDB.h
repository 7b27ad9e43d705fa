#pragma once

#include <QString>

namespace tesmarn {

// Reads the catalogue database: descriptions by code and language, and the
// service addresses. Works on the database the current request opened.
class cTLecMDB
{
public:
    qint32 datTIdioma = 0;
    QString datTMoneda;
    QString datTClaveCod;
    qint16 datTPaisCod = 0;
    QString datTPaisIntra;
    QString datTViaCod;
    QString datTProvCod;

    QString ObtenerDesClave();
    QString ObtenerNombreProvincia();
    QString ObtenerDescriVia();
    QString ObtenerDesPais();
    QString ObtenerNombrePaisIntra();
    QString RecogerRutaURL(quint8 btRegistro);
    QString URLAct();
};

} // namespace tesmarn
