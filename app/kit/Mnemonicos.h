#pragma once

#include <QChar>
#include <QSet>
#include <QString>

class QAbstractButton;
class QMenuBar;
class QWidget;

namespace ulmora::General {

// The screen or dialog that holds `control`: its window, or the working
// screen inside the main window's area. What one screen answers to Alt.
QWidget* PantallaDe(QWidget* control);

// The letter after a single "&" of a caption, lower-cased; null without one.
QChar Mnemonico(const QString& texto);

// Marks with "&" the first letter or digit of `texto` not in `usadas` and
// adds it there; false, with `texto` unchanged, when every one is taken.
bool PonerMnemonico(QString& texto, QSet<QChar>& usadas);

// Gives every shown command button of `pantalla` without one an Alt-letter
// mnemonic. Only what answers Alt counts: the screen's shown controls and
// the menu bar of its window (a screen of the main window's area answers Alt
// only while it is the active one; a hidden button gets its letter when it
// shows, and may share it with one that is then hidden). The commands the working screens share (Crear, Editar, Eliminar,
// Guardar, Cancelar, Cerrar, Declarados, Arrendamientos) take one letter on
// every screen; the other buttons take letters of their captions so that
// each gets one where the captions allow it, the first free one where they
// can. Captions with their own "&" keep it. A button's accessible name is
// left to follow its caption. A button whose caption has no letter to mark
// (">>", "...") answers Alt and a letter of its accessible name instead, and
// its tip tells that key.
void AsignarMnemonicos(QWidget* pantalla);

// Asks for AsignarMnemonicos on `pantalla` once the events under way are
// done: several shows and hides make one pass.
void PedirMnemonicos(QWidget* pantalla);

// A top menu that is disabled gives its letter up to the screens while it
// is, and takes it back when it is enabled again.
void AjustarBarraMenus(QMenuBar* barra);

// Gives `boton` the caption `texto` while its screen is shown; it gets its
// letter, as AsignarMnemonicos gives one, once the events under way are done.
void CambiarRotulo(QAbstractButton* boton, const QString& texto);

} // namespace ulmora::General
