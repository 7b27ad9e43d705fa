#pragma once

#include <QString>

namespace tesmarn {

// The user's settings row (tGeneral) of the working database.
class cTPersonalizacion
{
public:
    qint16 ActOnline = 0;
    QString Idioma;

    void GuardarActOnline();
    qint16 ObtenerActOnline();
    QString ObtenerIdioma();
    void GuardarIdioma();
};

} // namespace tesmarn
