#pragma once

#include "exchange/frmImportacion.h"

class QCheckBox;

namespace ulmora {

// Imports a whole submission file (or a state-format file): declarants,
// declarations, declared parties and leases, counted by kind and outcome.
class frmImpSoporte_347 : public frmImportacion
{
    Q_OBJECT
public:
    explicit frmImpSoporte_347(QWidget* parent = nullptr);

    QLabel* lblTitSoporte;
    QCheckBox* chkEstatal;

    void chkEstatal_Click();

protected:
    bool prepararEjecucion(QString& ruta) override;
    QList<QWidget*> controlesBloqueados() const override;
};

} // namespace ulmora
