#pragma once

#include <QString>

namespace ulmora {

// The file choice of a recording, export or submission.
class cSelFichero
{
public:
    static cSelFichero& instancia();

    QString RutaPorDefecto; // the path the chooser offers
    QString RutaFichero;    // the path chosen
    bool cancelar = false;  // the last choice was cancelled

private:
    cSelFichero() = default;
};

} // namespace ulmora
