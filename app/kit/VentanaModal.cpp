#include "kit/VentanaModal.h"

#include "kit/frmMsgBox_347.h"

#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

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

QWidget* VentanaPropietaria()
{
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w->isVisible())
            return w;
    }
    return nullptr;
}

void AvisoAceptar(const QString& mensaje, const QString& titulo, QWidget* padre)
{
    ui::setBusyCursor(false);
    frmMsgBox_347 caja(mensaje, titulo, true, padre ? padre : VentanaPropietaria());
    MostrarModal(caja);
}

void InformacionSistema(QWidget* padre, const QString& titulo, const QString& texto)
{
    QMessageBox caja(QMessageBox::Information, titulo, texto, QMessageBox::Ok, padre);
    MostrarModal(caja);
}

void ExclamacionSistema(QWidget* padre, const QString& titulo, const QString& texto)
{
    QMessageBox caja(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, padre);
    MostrarModal(caja);
}

} // namespace General

} // namespace ulmora
