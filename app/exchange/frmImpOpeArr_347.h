#pragma once

#include "exchange/frmImportacion.h"

class QCheckBox;

namespace ulmora {

class ctrListaDecl_347;

// Imports the declared parties, the leases or both of a submission file into
// one declaration the user chooses.
class frmImpOpeArr_347 : public frmImportacion
{
    Q_OBJECT
public:
    explicit frmImpOpeArr_347(QWidget* parent = nullptr);

    QLabel* lblTitDeclaradoArr;
    ui::Shape* shpMarco1_TipoPre;
    ctrListaDecl_347* ctrdatos;
    QCheckBox* chkDeclarados;
    QCheckBox* chkArrendamientos;
    QLabel* lblDeclarados;
    QLabel* lblArrendamientos;
    ui::Shape* shpDeclarados;
    ui::Shape* shpArrendamientos;

    void chkDeclarados_Click();
    void chkArrendamientos_Click();

protected:
    bool prepararEjecucion(QString& ruta) override;
    std::int32_t arrOpe() const override { return m_arrOpe; }
    std::int32_t declaracion() const override { return m_declaracion; }
    QList<QWidget*> controlesBloqueados() const override;

private:
    void HabilitarImportar();

    std::int32_t m_arrOpe = 2;
    std::int32_t m_declaracion = 0;
};

} // namespace ulmora
