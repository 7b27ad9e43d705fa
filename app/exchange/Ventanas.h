#pragma once

class QWidget;

namespace ulmora::Intercambio {

// Shows a working screen inside the main window (or on its own when there is
// none, as in tests); it is deleted when it closes.
void MostrarEnPrincipal(QWidget* pantalla);

// Disables the main window for as long as it lives, and enables it again
// whatever happens meanwhile.
class PrincipalDeshabilitado
{
public:
    PrincipalDeshabilitado();
    ~PrincipalDeshabilitado();
    PrincipalDeshabilitado(const PrincipalDeshabilitado&) = delete;
    PrincipalDeshabilitado& operator=(const PrincipalDeshabilitado&) = delete;
};

// Gives the menus back by the stored data; an error there is reported, not
// raised, so a closing screen always closes.
void HabilitarMenus();

} // namespace ulmora::Intercambio
