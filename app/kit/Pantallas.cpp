#include "kit/Pantallas.h"

#include "kit/VentanaPrincipal.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <array>

namespace ulmora::General {

namespace {
// How each screen shows; empty while no area registered it (or after it was
// registered empty, which takes it away).
std::array<std::function<void()>, NumPantallas>& pantallas()
{
    static std::array<std::function<void()>, NumPantallas> registro;
    return registro;
}
} // namespace

QWidget* PrimerEnfocable(QWidget* pantalla)
{
    if (!pantalla)
        return nullptr;
    for (QWidget* w = pantalla->nextInFocusChain(); w && w != pantalla; w = w->nextInFocusChain()) {
        // A scroll area that holds the screen's boxes is no control of its own.
        if (pantalla->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QScrollArea*>(w))
            return w;
    }
    return nullptr;
}

void EncadenarTab(const QList<QWidget*>& partes)
{
    // Qt leaves the order as it was for a control that takes no focus.
    QList<QWidget*> paradas;
    for (QWidget* parte : partes) {
        if (parte->focusPolicy() & Qt::TabFocus) {
            paradas << parte;
            continue;
        }
        for (QWidget* w = parte->nextInFocusChain(); w && w != parte; w = w->nextInFocusChain()) {
            if (parte->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                paradas << w;
        }
    }
    for (qsizetype i = 1; i < paradas.size(); ++i)
        QWidget::setTabOrder(paradas[i - 1], paradas[i]);
}

void RegistrarPantalla(NombrePantalla nombre, std::function<void()> mostrar)
{
    pantallas()[std::size_t(nombre)] = std::move(mostrar);
}

bool MostrarPantalla(NombrePantalla nombre)
{
    // A copy: showing a screen may register another one over this entry.
    const std::function<void()> mostrar = pantallas()[std::size_t(nombre)];
    if (!mostrar)
        return false;
    mostrar();
    return true;
}

bool HayPantalla(NombrePantalla nombre)
{
    return bool(pantallas()[std::size_t(nombre)]);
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
    if (colocacion.activa) {
        area->setActiveSubWindow(marco);
        // A screen often opens as the one that opened it closes, and that
        // frame's going may leave the keyboard with no widget at all: once
        // it is gone, the new screen takes it, or its Alt letters and keys
        // would answer only after a click.
        QTimer::singleShot(0, marco, [marco] {
            QWidget* foco = QApplication::focusWidget();
            const bool enOtraVentana = foco && foco->window() != marco->window();
            const bool dentro =
                foco && foco != marco && marco->isAncestorOf(foco) && !qobject_cast<QScrollArea*>(foco);
            if (!marco->isVisible() || enOtraVentana || dentro)
                return;
            marco->mdiArea()->setActiveSubWindow(marco);
            if (QWidget* primero = PrimerEnfocable(marco->widget()))
                primero->setFocus(Qt::OtherFocusReason);
        });
    }
    if (colocacion.activarPrincipal)
        principal->ventana()->activateWindow();
    return marco;
}

} // namespace ulmora::General
