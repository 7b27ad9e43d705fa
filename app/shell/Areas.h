#pragma once

namespace ulmora {

class VentanaPrincipal;

// Lets every working area of the program attach its menu items and toolbar
// buttons to the main window; called once, when the window is built.
void RegistrarAreas(VentanaPrincipal& principal);

} // namespace ulmora
