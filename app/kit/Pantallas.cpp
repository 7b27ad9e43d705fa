#include "kit/Pantallas.h"

#include "kit/VentanaPrincipal.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace ulmora::General {

namespace {
QHash<QString, std::function<void()>>& pantallas()
{
    static QHash<QString, std::function<void()>> registro;
    return registro;
}
} // namespace

void RegistrarPantalla(const QString& nombre, std::function<void()> mostrar)
{
    pantallas().insert(nombre.toLower(), std::move(mostrar));
}

bool MostrarPantalla(const QString& nombre)
{
    const auto encontrada = pantallas().constFind(nombre.toLower());
    if (encontrada == pantallas().constEnd() || !*encontrada)
        return false;
    (*encontrada)();
    return true;
}

bool HayPantalla(const QString& nombre)
{
    return pantallas().contains(nombre.toLower());
}

QMdiSubWindow* MostrarEnArea(QWidget* pantalla, const Colocacion& colocacion)
{
    if (colocacion.borrarAlCerrar)
        pantalla->setAttribute(Qt::WA_DeleteOnClose);
    VentanaPrincipal* principal = VentanaPrincipal::actual();
    QMdiArea* area = principal ? principal->areaTrabajo() : nullptr;
    if (!area) {
        pantalla->show();
        if (colocacion.activa || colocacion.activarPrincipal)
            pantalla->activateWindow();
        return nullptr;
    }
    QMdiSubWindow* marco = area->addSubWindow(pantalla, Qt::SubWindow | colocacion.marco);
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->setWindowTitle(pantalla->windowTitle());
    if (!colocacion.icono.isNull())
        marco->setWindowIcon(colocacion.icono);
    if (colocacion.cerrarConPantalla)
        QObject::connect(pantalla, &QObject::destroyed, marco, &QMdiSubWindow::close);
    if (colocacion.maximizada) {
        marco->showMaximized();
    } else {
        if (colocacion.ajustada)
            marco->adjustSize();
        if (colocacion.enEsquina)
            marco->move(0, 0);
        marco->show();
    }
    if (colocacion.activa)
        area->setActiveSubWindow(marco);
    if (colocacion.activarPrincipal)
        principal->ventana()->activateWindow();
    return marco;
}

} // namespace ulmora::General
