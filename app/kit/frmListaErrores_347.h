#pragma once

#include "platform/automation/Variant.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class ListView;
}

namespace ulmora {

// The validation error list: the numbered messages of a record's faults.
// The caller sets vBufferErrores (a copy is kept) and shows it modally.
class frmListaErrores_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmListaErrores_347(QWidget* parent = nullptr);

    automation::Variant vBufferErrores;
    void RellenarListaDeErrores();

    QLabel* labelListaErrores;
    ui::ListView* lstListaErrores;
    QPushButton* cmdAceptar;

    void setVisible(bool visible) override;

private:
    void AjustarAlTexto();

    QWidget* m_marcos[3] = {};
};

} // namespace ulmora
