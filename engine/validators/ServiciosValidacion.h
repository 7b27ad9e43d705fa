#pragma once

#include <QString>

namespace tesmarn {

// What a duplicate test compares: a declared party equal to these values in
// the same declaration counts as already stored.
struct DatosCoincidencia
{
    qint32 declaracion = 0;
    QString nif;
    QString claveOpe;
    QString opeArr;
    QString opeSeg;
    QString claveRep;
    qint32 ejerimp = 0; // year of the cash amount
    QString opeIvaCaja;
    QString opeInvSujPas;
    QString opeRegPosAdu;
};

// The lookups the validators need from outside themselves: the identity
// checks of the outside component, the catalogue and the stored parties.
// Failures are raised as automation::Error.
class ServiciosValidacion
{
public:
    virtual ~ServiciosValidacion() = default;
    virtual bool ValidaNifCif(const QString& nif, bool sinLetra) = 0;
    virtual bool ValidarForeignNIf(const QString& nif, const QString& pais) = 0;
    // Spanish names; the empty text for a code the catalogue does not hold.
    virtual QString ObtenerNombreProvincia(const QString& codigo) = 0;
    virtual QString ObtenerDescriVia(const QString& codigo) = 0;
    virtual QString ObtenerDesPais(qint32 codigo) = 0;
    virtual bool DeclaradosCoincidentes(const DatosCoincidencia& datos) = 0;
};

} // namespace tesmarn
