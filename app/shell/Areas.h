#pragma once

namespace ulmora {

class MDI347;

// Lets every working area of the program attach its menu items and toolbar
// buttons to the main window; called once, when the window is built.
void RegistrarAreas(MDI347& principal);

} // namespace ulmora
