#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ulmora {

// The update check's notice: no connection, or data that cannot be read.
// Spanish and Basque together, whatever the language in force.
class frmSinConexion_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmSinConexion_347(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* lblTituloC;
    QLabel* lblTituloE;
    QCheckBox* ChkNoPreg;
    QPushButton* CmdContinuar;

    // Each click stores the update-check setting at once.
    void ChkNoPreg_Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ulmora
