#pragma once

#include "platform/ui/BusyCursor.h"

namespace ulmora {

namespace General {

// The hourglass for the length of a scope: it goes away however the scope
// is left, a fault included.
class CursorOcupado
{
public:
    CursorOcupado() { ui::setBusyCursor(true); }
    ~CursorOcupado() { ui::setBusyCursor(false); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

} // namespace General

} // namespace ulmora
