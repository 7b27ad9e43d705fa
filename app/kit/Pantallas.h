#pragma once

#include "kit/NombrePantalla.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QMdiSubWindow;
class QWidget;

namespace ulmora::General {

// Working screens open one another by name (NombrePantalla::frmDeclarados_347),
// so that an area needs no other area's screen classes: each area registers
// how to show its screens when it registers itself with the main window.
void RegistrarPantalla(NombrePantalla nombre, std::function<void()> mostrar);

// Shows the screen registered under `nombre`; false when none is.
bool MostrarPantalla(NombrePantalla nombre);

// Whether a screen of that name is registered.
bool HayPantalla(NombrePantalla nombre);

// The first control of `pantalla` that Tab reaches (a scroll area holding
// its boxes is none), or nullptr.
QWidget* PrimerEnfocable(QWidget* pantalla);

// Chains Tab through `partes` in their order. A control made of several,
// which takes no focus itself, gives the stops inside it in its own order.
void EncadenarTab(const QList<QWidget*>& partes);

// How a working screen sits in the main window's working area.
struct Colocacion
{
    // The frame's hints, beside Qt::SubWindow. By default a title and no
    // close box: the screen is left only through its own commands.
    Qt::WindowFlags marco = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The screen is deleted when it closes, in the area or alone.
    bool borrarAlCerrar = true;
    // The frame fills the area.
    bool maximizada = false;
    // Otherwise it is fitted to the screen's size before it shows.
    bool ajustada = true;
    // The frame takes the area's top left corner.
    bool enEsquina = false;
    // The frame becomes the area's active one.
    bool activa = true;
    // The main window is activated too.
    bool activarPrincipal = false;
    // A screen that deletes itself takes its frame with it.
    bool cerrarConPantalla = false;
    QIcon icono;
};

// Shows a working screen in the main window's working area, in a frame that
// is deleted when it closes; with no main window (as in tests) the screen
// shows on its own. Answers the frame, or nullptr when there is none.
QMdiSubWindow* MostrarEnArea(QWidget* pantalla, const Colocacion& colocacion = {});

} // namespace ulmora::General
