#pragma once

#include "kit/Automatizacion.h"

#include "data/Hooks.h"
#include "platform/automation/CreateObject.h"
#include "platform/ui/BusyCursor.h"

// Lends the library the program's busy cursor, as the start-up does, for
// its lifetime, and looks at the pointer each time the library has given its
// own wait cursor back: what the user sees between two of its statements.
class MuestrasCursor
{
public:
    MuestrasCursor()
    {
        espera() = 0;
        flecha() = 0;
        fijar(&muestrear);
    }
    ~MuestrasCursor() { fijar(nullptr); }
    MuestrasCursor(const MuestrasCursor&) = delete;
    MuestrasCursor& operator=(const MuestrasCursor&) = delete;

    // Samples that showed the wait cursor, and those that did not.
    int esperas() const { return espera(); }
    int flechas() const { return flecha(); }

private:
    static int& espera()
    {
        static int n = 0;
        return n;
    }
    static int& flecha()
    {
        static int n = 0;
        return n;
    }
    static void muestrear(bool ocupado)
    {
        ulmora::CursorBiblioteca(ocupado);
        if (!ocupado)
            ++(ui::isBusyCursor() ? espera() : flecha());
    }
    static void fijar(tesmarn::BusyCursorHook gancho)
    {
        using Fijar = void (*)(tesmarn::BusyCursorHook);
        if (auto f = reinterpret_cast<Fijar>(automation::tesmarnSymbol("tesmarn_set_busy_cursor_hook")))
            f(gancho);
    }
};
