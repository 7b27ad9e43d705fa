#pragma once

#include <span>

class QString;
class QWidget;

namespace ulmora {

// One box of an entry screen as data: which control, the label that names
// it, the caption's string id, its tag, the state object's field it shows
// and its place in the Tab chain. The screen builds the widgets; these rows
// say how they are bound.
struct FilaEnlace
{
    const char* control;  // objectName
    const char* rotulo;   // objectName of its label; nullptr for none
    int texto;            // caption string id; 0 for none
    const char* etiqueta; // tag; nullptr for none
    int campo;            // field of the state object (the screen's enum); -1 for none
    int orden;            // place in the Tab chain, from 1; 0 for none
};

namespace General {

// The control named `nombre` below `pantalla`; raises when there is none, so
// that a row naming a control that was never built is found at once.
QWidget* ControlDe(const QWidget* pantalla, const char* nombre);

// Tags every control that has one in its row.
void AplicarEtiquetas(const QWidget* pantalla, std::span<const FilaEnlace> filas);

// Captions: a row with a label writes the caption into the label, makes the
// control the label's buddy and names it by the caption (without its
// mnemonic marker when `sinMnemonico`); a row without one writes the caption
// into the control's own text (a tick box).
void AplicarRotulos(const QWidget* pantalla, std::span<const FilaEnlace> filas, bool sinMnemonico);

// A caption as a name: without its mnemonic marker and outer blanks.
QString SinMnemonico(const QString& rotulo);

// Chains the rows with a place, in the order of their places.
void AplicarOrdenTab(const QWidget* pantalla, std::span<const FilaEnlace> filas);

// The row of a control, or nullptr.
const FilaEnlace* FilaDe(std::span<const FilaEnlace> filas, const QString& control);

} // namespace General

} // namespace ulmora
