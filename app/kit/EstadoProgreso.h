#pragma once

#include <cstdint>

namespace ulmora {

// What one step of the progress window does, from the totals and the cancel
// request: the rule of the window without the window.
struct EstadoProgreso
{
    bool respuesta = false;   // the run is told to stop
    bool cerrar = false;      // the window closes
    bool bombear = false;     // the message loop runs once
    bool fijarMaximo = false; // the bar's maximum becomes the total
    bool fijarValor = false;  // the bar's value becomes the steps done

    static EstadoProgreso Paso(std::int32_t total, std::int32_t paso, bool cancelar);
};

namespace General {
// Adds `pasos` to PasoProgreso and advances the progress window; true when
// the user asked to cancel. A sum past the 32-bit range is an overflow.
bool AvanzarProgreso(double pasos);
} // namespace General

} // namespace ulmora
