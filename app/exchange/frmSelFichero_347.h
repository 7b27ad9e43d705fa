#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
namespace ui {
class Shape;
}

namespace ulmora {

class ctrSelFichero_347;

// The modal file choice of a recording, an export or a telematic run. With
// run kind 1 it also writes the submission file before it closes.
class frmSelFichero_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmSelFichero_347(QWidget* parent = nullptr);

    // Opens the choice modally (instruction string `descripcion`), and, when
    // a direct submission's file was written, the verification screen.
    static void Mostrar(QWidget* padre, int descripcion = 271);

    QLabel* lblTitulo;
    QLabel* labelDescripcionRuta;
    ctrSelFichero_347* ctrSelFichero;
    QFrame* fraIndCol;
    QLabel* lblIndCol;
    QCheckBox* chkColectiva;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    ui::Shape* shpMarco1;

    // The file was written and the verification screen is due.
    bool grabado() const { return m_grabado; }

    void chkColectiva_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    void reject() override;

private:
    bool m_grabado = false;
};

} // namespace ulmora
