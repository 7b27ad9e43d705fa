#pragma once

#include <QStringView>

#include <optional>

namespace ulmora {

// The commands of the main window's menu items, which its toolbar buttons
// stand for too: the one list of their names. Areas attach and run a
// command by it, so a command spelt otherwise than its item is no name at
// all and stops the build.
enum class ComandoMenu {
    mnuNueDec,
    mnuAbrDec,
    mnuEliDec,
    mnuD1,
    mnuD2,
    mnuD3,
    mnuD4,
    mnuSalir,
    mnuPresentador,
    mnuExpDec,
    mnuImpDec,
    mnuImpDecArr,
    mnuImpSop,
    mnuGraImpOfi,
    mnuTelPar,
    mnuTelGes,
    mnuBackup,
    mnuRestore,
    mnuPreferencias,
    mnuDescripAsisOnline,
    mnuAsisOnline,
    mnuConInd,
    mnuAcerca,
};
inline constexpr int NumComandos = int(ComandoMenu::mnuAcerca) + 1;

// The name of a command's menu item (its object name).
constexpr const char* NombreComando(ComandoMenu comando)
{
    constexpr const char* nombres[NumComandos] = {
        "mnuNueDec", "mnuAbrDec",  "mnuEliDec", "mnuD1",        "mnuD2",        "mnuD3",
        "mnuD4",     "mnuSalir",   "mnuPresentador", "mnuExpDec", "mnuImpDec",   "mnuImpDecArr",
        "mnuImpSop", "mnuGraImpOfi", "mnuTelPar", "mnuTelGes",  "mnuBackup",    "mnuRestore",
        "mnuPreferencias", "mnuDescripAsisOnline", "mnuAsisOnline", "mnuConInd", "mnuAcerca",
    };
    return nombres[int(comando)];
}

// The recent declarant's item k, 1 to 4.
constexpr ComandoMenu ComandoReciente(int k)
{
    return ComandoMenu(int(ComandoMenu::mnuD1) + k - 1);
}

// The command of a menu item's name, compared without case; none for a menu,
// a separator or a name that is no command.
std::optional<ComandoMenu> ComandoDeNombre(QStringView nombre);

} // namespace ulmora
