#include "kit/Pantallas.h"

#include <QHash>

namespace ulmora::General {

namespace {
QHash<QString, std::function<void()>>& pantallas()
{
    static QHash<QString, std::function<void()>> registro;
    return registro;
}
} // namespace

void RegistrarPantalla(const QString& nombre, std::function<void()> mostrar)
{
    pantallas().insert(nombre.toLower(), std::move(mostrar));
}

bool MostrarPantalla(const QString& nombre)
{
    const auto encontrada = pantallas().constFind(nombre.toLower());
    if (encontrada == pantallas().constEnd() || !*encontrada)
        return false;
    (*encontrada)();
    return true;
}

bool HayPantalla(const QString& nombre)
{
    return pantallas().contains(nombre.toLower());
}

} // namespace ulmora::General
