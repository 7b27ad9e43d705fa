#pragma once

#include "platform/automation/Variant.h"

#include <QDialog>

#include <span>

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

namespace General {

// The box a fault of a screen names: its (display group, code) pair.
struct CajaDeFalta
{
    int grupo;
    int codigo;
    const char* control; // objectName
};

// After the error list of `faltas` has closed, the focus goes to the box of
// the first fault the list showed (the list's first line), or of the next
// one whose box takes the focus now; with none, it stays where it is.
void EnfocarPrimeraFalta(const QWidget* pantalla, const automation::Variant& faltas,
                         std::span<const CajaDeFalta> cajas);

} // namespace General

} // namespace ulmora
