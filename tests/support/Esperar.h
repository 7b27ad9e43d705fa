#pragma once

#include <QTest>

// Runs the event loop until `hecho` answers true (a focus moved, a message
// answered, a deferred step done), for at most `ms`; answers whether it did.
// The wait ends as soon as the condition holds, so a test waits no longer
// than the program needs, and a condition never met fails instead of hanging.
template <typename Condicion>
[[nodiscard]] bool Esperar(Condicion hecho, int ms = 5000)
{
    return QTest::qWaitFor(hecho, ms);
}
