#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Shape;
}

namespace ulmora {

// The program's own message box: a notice (Aceptar) or a question (Aceptar,
// Cancelar). The answer goes to RespuestaMensaje: 1 Aceptar, 2 Cancelar.
class frmMsgBox_347 : public QDialog
{
    Q_OBJECT
public:
    frmMsgBox_347(const QString& mensaje, const QString& titulo, bool soloAceptar, QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* imgMsgBox;
    QPlainTextEdit* txtMensaje;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QCheckBox* chkMostrarMensaje;

    // Esc answers through Cancelar, or through Aceptar when it is alone.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void responder(std::int16_t respuesta);
    bool m_cerrandoPorBoton = false;
    bool m_activado = false;
};

namespace General {
// Shows the box modally and answers RespuestaMensaje.
std::int16_t MostrarMensaje(const QString& mensaje, const QString& titulo, bool soloAceptar);

// The box with only the OK button, shown modally over `padre` (or the
// window the user is in).
void AvisoAceptar(const QString& mensaje, const QString& titulo, QWidget* padre = nullptr);
} // namespace General

} // namespace ulmora
