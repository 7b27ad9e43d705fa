#include "kit/VentanaModal.h"

#include "kit/frmMsgBox_347.h"

#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QDialog>

namespace ulmora {

namespace General {

namespace {
PresentadorModal& presentador()
{
    static PresentadorModal actual;
    return actual;
}
} // namespace

void MostrarModal(QDialog& ventana)
{
    if (const PresentadorModal& p = presentador())
        p(ventana);
    else
        ventana.exec();
}

PresentadorModal FijarPresentadorModal(PresentadorModal nuevo)
{
    PresentadorModal anterior = std::move(presentador());
    presentador() = std::move(nuevo);
    return anterior;
}

void AvisoAceptar(const QString& mensaje, const QString& titulo, QWidget* padre)
{
    ui::setBusyCursor(false);
    frmMsgBox_347 caja(mensaje, titulo, true, padre ? padre : QApplication::activeWindow());
    MostrarModal(caja);
}

} // namespace General

} // namespace ulmora
