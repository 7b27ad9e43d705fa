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
    // The answer that has the focus as the box opens, and that Enter gives.
    enum class Predeterminada { Aceptar, Cancelar };

    frmMsgBox_347(const QString& mensaje, const QString& titulo, bool soloAceptar, QWidget* parent = nullptr,
                  Predeterminada predeterminada = Predeterminada::Aceptar);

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
    QPushButton* botonPredeterminado() const;
    Predeterminada m_predeterminada;
    bool m_cerrandoPorBoton = false;
    bool m_activado = false;
};

namespace General {
// Shows the box modally and answers RespuestaMensaje.
std::int16_t MostrarMensaje(const QString& mensaje, const QString& titulo, bool soloAceptar);

// A question whose Aceptar removes, replaces, overwrites or stops something:
// it opens with Cancelar, which leaves things as they are, focused and
// default, so that an Enter or a Space meant for the screen below changes
// nothing. Answers as MostrarMensaje does.
std::int16_t Confirmar(const QString& mensaje, const QString& titulo);

// The box with only the OK button, shown modally over `padre` (or the
// window the user is in).
void AvisoAceptar(const QString& mensaje, const QString& titulo, QWidget* padre = nullptr);
} // namespace General

} // namespace ulmora
