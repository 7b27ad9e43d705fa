#pragma once

#include <QString>

#include <cstdint>

namespace ulmora {

// The file choice of a recording, export or submission.
class cSelFichero
{
public:
    static cSelFichero& instancia();

    QString RutaPorDefecto; // the path the chooser offers
    QString RutaFichero;    // the path chosen
    bool cancelar = false;  // the last choice was cancelled

    // The authority's web page the hand-over page posts to: catalogue row 1
    // for a direct submission (run kind 1), row 2 for any other run kind.
    // The run kind is the run's (cImprGrabar.TipoEnvio): the run writes to
    // the file chosen here, so the choice does not ask the run.
    QString RecogerRutaURL(std::int32_t tipoEnvio);

private:
    cSelFichero() = default;
};

} // namespace ulmora
