#pragma once

#include "platform/ui/BusyCursor.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ulmora {

// The progress window of long runs: a title, the bar and Cancelar. One
// instance; the caller sets TotalProgreso, places and shows it, and the run
// advances it through General::AvanzarProgreso.
class frmBarraDeProgreso_347 : public QWidget
{
    Q_OBJECT
public:
    static frmBarraDeProgreso_347* instancia();

    QLabel* lblTitulo;
    QProgressBar* bpgGeneral;
    QPushButton* cmdCancelar;

    bool ActivarProgreso();
    bool cancelacionPedida() const { return m_cancelar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit frmBarraDeProgreso_347(QWidget* parent = nullptr);
    void cerrar();

    bool m_cancelar = false;
    // Held while the pointer is over Cancelar: the arrow there, the wait
    // cursor of the run everywhere else.
    std::optional<ui::NormalCursor> m_sobreCancelar;
};

} // namespace ulmora
