/*
 * Reports an error in a window that opens folded, with the details hidden until asked for.
 * MostrarError builds the dialog for one report; Mostrar fills the boxes, has the report written
 * through RegistroErrores, and only then shows the window, so the file box can tell whether the
 * saving worked. That outcome travels in m_guardado, which ErrorADisco sets as a side effect.
 */
#include "kit/frmGestErrores_347.h"

#include "kit/RegistroErrores.h"
#include "kit/VentanaModal.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ulmora {

using ui::twipsToPixels;

namespace {
// Sizes in twips. The details panel starts at the folded height and fills the difference, 4965 -
// 2040 = 2925, so a change to either height moves or resizes it as well.
constexpr int altoPlegado = 2040;
constexpr int altoDesplegado = 4965;
constexpr int ancho = 6600;
} // namespace

frmGestErrores_347::frmGestErrores_347(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGestErrores_347"));
    setWindowTitle(QStringLiteral("Error..."));
    setModal(true);

    const char* etiquetas[3] = {"Formulario:", "Evento:", "Fichero:"};
    for (int i = 0; i < 3; ++i) {
        auto* etiqueta = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        // Rows are 390 twips apart: the third label is at 150 + 2 * 390 = 930 and its box at 900,
        // the 30 twips less centring the text on the taller box.
        etiqueta->setGeometry(twipsToPixels(120), twipsToPixels(150 + i * 390), twipsToPixels(1100), twipsToPixels(300));
        txtError[i] = new QLineEdit(this);
        txtError[i]->setObjectName(QStringLiteral("txtError_%1").arg(i));
        txtError[i]->setReadOnly(true);
        txtError[i]->setGeometry(twipsToPixels(1260), twipsToPixels(120 + i * 390), twipsToPixels(5220), twipsToPixels(330));
    }
    Frame1[0] = new QFrame(this);
    Frame1[0]->setObjectName(QStringLiteral("Frame1_0"));
    Frame1[0]->setFrameShape(QFrame::HLine);
    Frame1[0]->setGeometry(twipsToPixels(120), twipsToPixels(1290), twipsToPixels(6360), twipsToPixels(30));

    auto* titulo = new QLabel(QStringLiteral("Descripción del Error"), this);
    titulo->setGeometry(twipsToPixels(120), twipsToPixels(1410), twipsToPixels(3000), twipsToPixels(300));
    cmdMas = new QPushButton(QStringLiteral("Ver detalles >>"), this);
    cmdMas->setObjectName(QStringLiteral("cmdMas"));
    cmdMas->setGeometry(twipsToPixels(4590), twipsToPixels(1380), twipsToPixels(1890), twipsToPixels(375));

    Frame1[1] = new QFrame(this);
    Frame1[1]->setObjectName(QStringLiteral("Frame1_1"));
    // Lies just under the folded window's lower edge, so it is cut off from view until the window
    // grows. The description and the close button are its children, placed relative to it.
    Frame1[1]->setGeometry(0, twipsToPixels(altoPlegado), twipsToPixels(ancho), twipsToPixels(altoDesplegado - altoPlegado));
    txtErrorDescripcion = new QPlainTextEdit(Frame1[1]);
    txtErrorDescripcion->setObjectName(QStringLiteral("txtError_3"));
    txtErrorDescripcion->setReadOnly(true);
    txtErrorDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtErrorDescripcion->setGeometry(twipsToPixels(120), 0, twipsToPixels(6360), twipsToPixels(2280));
    cmdAceptar = new QPushButton(QStringLiteral("&Cerrar"), Frame1[1]);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(twipsToPixels(4590), twipsToPixels(2400), twipsToPixels(1890), twipsToPixels(375));

    // Load: collapsed, details disabled.
    Frame1[1]->setEnabled(false);
    setFixedSize(twipsToPixels(ancho), twipsToPixels(altoPlegado));

    // Unfolding is one way: the button disables itself and nothing here folds the window again.
    connect(cmdMas, &QPushButton::clicked, this, [this] {
        setFixedSize(twipsToPixels(ancho), twipsToPixels(altoDesplegado));
        cmdMas->setEnabled(false);
        Frame1[1]->setEnabled(true);
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmGestErrores_347::Mostrar(const QString& formulario, const QString& Evento, const QString& DescError)
{
    txtError[0]->setText(formulario);
    txtError[1]->setText(Evento);
    // Must run before m_guardado is read below, since this call is what sets it. The path comes
    // back in either case and is shown in both messages.
    const QString fichero = ErrorADisco(formulario, Evento, DescError);
    // Never a path as if the report were there when it could not be saved.
    txtError[2]->setText(m_guardado ? fichero
                                    : QStringLiteral("No se ha podido guardar el informe en ")
                                          + QDir::toNativeSeparators(fichero));
    // A path longer than the box is readable whole in the tooltip, and the cursor at 0 makes the
    // box show its beginning rather than its end.
    txtError[2]->setToolTip(txtError[2]->text());
    txtError[2]->setCursorPosition(0);
    txtErrorDescripcion->setPlainText(DescError);
    General::MostrarModal(*this);
}

QString frmGestErrores_347::ErrorADisco(const QString& formulario, const QString& Evento, const QString& DescError)
{
    return RegistroErrores::Anotar(formulario, Evento, DescError, &m_guardado);
}

namespace General {

void MostrarError(const QString& formulario, const QString& Evento, const QString& descripcion)
{
    // Lives on the stack, so every report starts folded, with a fresh m_guardado.
    frmGestErrores_347 ventana(General::VentanaPropietaria());
    ventana.Mostrar(formulario, Evento, descripcion);
}

} // namespace General

} // namespace ulmora
