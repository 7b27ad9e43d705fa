#pragma once

#include "exchange/frmImportacion.h"

namespace ulmora {

// Imports a declarants file; an existing declarant is overwritten only when
// the user says so.
class frmImpDtes_347 : public frmImportacion
{
    Q_OBJECT
public:
    explicit frmImpDtes_347(QWidget* parent = nullptr);

    QLabel* lblTitImportar;

protected:
    bool prepararEjecucion(QString& ruta) override;
    void fijarMaximos(const RecuentoLineas& r) override;
    bool conCancelar() const override { return false; }
    QString textoCerrarFinal() const override;
};

} // namespace ulmora
