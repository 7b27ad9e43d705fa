#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ulmora {

// The error report: screen, event and log file above, the description
// below "Ver detalles >>". Its texts are Spanish in both languages.
class frmGestErrores_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmGestErrores_347(QWidget* parent = nullptr);

    // Fills the boxes, writes the log file and shows the window modally.
    void Mostrar(const QString& formulario, const QString& Evento, const QString& DescError);

    QLineEdit* txtError[3];
    QPlainTextEdit* txtErrorDescripcion; // txtError(3)
    QFrame* Frame1[2];
    QPushButton* cmdMas;
    QPushButton* cmdAceptar;

private:
    QString ErrorADisco(const QString& formulario, const QString& Evento, const QString& DescError);

    bool m_guardado = false;
};

namespace General {

// Reports an error that reached a screen's event handler.
void MostrarError(const QString& formulario, const QString& Evento, const QString& descripcion);

// Runs a handler's work; an error that escapes it is reported with the
// screen's name and "<screen>.<event>", and the program goes on.
template <class Trabajo>
void Proteger(const QString& formulario, const QString& evento, Trabajo&& trabajo)
{
    try {
        trabajo();
    } catch (const std::exception& e) {
        MostrarError(formulario, formulario + QLatin1Char('.') + evento, QString::fromUtf8(e.what()));
    }
}

} // namespace General

} // namespace ulmora
