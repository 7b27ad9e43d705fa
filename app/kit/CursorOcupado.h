#pragma once

#include "platform/ui/BusyCursor.h"

namespace ulmora {

namespace General {

// The hourglass for the length of a scope: it goes away however the scope
// is left, a fault included, and takes with it only its own level, never
// that of a job around it.
using CursorOcupado = ui::BusyCursor;

} // namespace General

} // namespace ulmora
