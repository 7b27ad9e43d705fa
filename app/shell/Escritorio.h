#pragma once

class QApplication;
class QDialog;
class QFileDialog;
class QMessageBox;

namespace ulmora {

// What every window of the program gets from the desktop without each screen
// asking: Qt's own dialogs in the program's language, dialogs opened centred
// on the main window, file dialogs with their columns whole.
namespace General {

// Loads Qt's Spanish translation (the standard dialogs and buttons speak
// Spanish, also in Basque where the string table has no word), puts the
// string table's words for the file dialogs' own parts before it, and
// watches every window that opens. Once, at start.
void InstalarConvencionesEscritorio(QApplication& aplicacion);

// What the watcher does to a window as it opens; also callable directly.
void AjustarVentana(QDialog& ventana);
void TextosDialogoFichero(QFileDialog& dialogo, int offset);
void TextosCajaMensaje(QMessageBox& caja, int offset);

} // namespace General

} // namespace ulmora
