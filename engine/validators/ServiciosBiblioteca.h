#pragma once

#include "engine/validators/ServiciosValidacion.h"

namespace tesmarn {

// The validators' lookups served by the library itself: the outside
// component created for each identity check, the catalogue through
// cDatosGenerales and the stored parties through cDeclarado.
class ServiciosBiblioteca : public ServiciosValidacion
{
public:
    ServiciosBiblioteca(QString mdblec, QString mdbmod);

    bool ValidaNifCif(const QString& nif, bool sinLetra) override;
    bool ValidarForeignNIf(const QString& nif, const QString& pais) override;
    QString ObtenerNombreProvincia(const QString& codigo) override;
    QString ObtenerDescriVia(const QString& codigo) override;
    QString ObtenerDesPais(qint32 codigo) override;
    bool DeclaradosCoincidentes(const DatosCoincidencia& datos) override;

private:
    QString m_mdblec;
    QString m_mdbmod;
};

} // namespace tesmarn
