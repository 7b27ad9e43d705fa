#pragma once

#include "kit/ComandoMenu.h"

#include <QString>

#include <functional>

class QAction;
class QMdiArea;
class QWidget;

namespace ulmora {

// What the working areas use of the main window: the commands of its menu
// items and toolbar, and the working area in which screens open. The main
// window implements it and makes itself the current one, so that no area
// needs the main window's class.
class VentanaPrincipal
{
public:
    // The main window, or nullptr while there is none (a screen shown alone,
    // as in tests).
    static VentanaPrincipal* actual();

    // The window itself, for parenting, enabling and showing.
    virtual QWidget* ventana() = 0;
    // The working area where screens open.
    virtual QMdiArea* areaTrabajo() const = 0;
    // A menu item (or separator) by its name, compared without case; nullptr
    // when there is none.
    virtual QAction* elemento(const QString& nombre) const = 0;
    // The command of a menu item; an item without one does nothing.
    virtual void asignarAccion(ComandoMenu comando, std::function<void()> accion) = 0;

protected:
    VentanaPrincipal() = default;
    ~VentanaPrincipal() = default;
    VentanaPrincipal(const VentanaPrincipal&) = delete;
    VentanaPrincipal& operator=(const VentanaPrincipal&) = delete;

    // The main window calls these as it is built and as it goes.
    static void hacerActual(VentanaPrincipal* principal);
    static void dejarDeSerActual(VentanaPrincipal* principal);
};

namespace General {

// The main window as a widget, or nullptr while there is none.
QWidget* Principal();

// Tells the main window, when there is one, that the program's language has
// changed: it takes the new language's captions.
void AvisarCambioIdioma();

} // namespace General

} // namespace ulmora
