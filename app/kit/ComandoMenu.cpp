/*
 * Finds a command by comparing the text with each item name in enum order; an unmatched name gives
 * nullopt.
 */
#include "kit/ComandoMenu.h"

#include <QString>

namespace ulmora {

std::optional<ComandoMenu> ComandoDeNombre(QStringView nombre)
{
    for (int i = 0; i < NumComandos; ++i) {
        const auto comando = ComandoMenu(i);
        if (nombre.compare(QLatin1String(NombreComando(comando)), Qt::CaseInsensitive) == 0)
            return comando;
    }
    return std::nullopt;
}

} // namespace ulmora
