#pragma once

#include "support/EsperaMaxima.h"

#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Runs the event loop until `hecho` answers true (a focus moved, a message
// answered, a deferred step done), for at most `ms`; answers whether it did.
// The wait ends as soon as the condition holds, so a test waits no longer
// than the program needs, and a condition never met fails instead of hanging.
template <typename Condicion>
[[nodiscard]] bool Esperar(Condicion hecho, int ms = kEsperaMaxima)
{
    return QTest::qWaitFor(hecho, ms);
}

// Waits until what the program deferred before this call (a focus moved
// once a handler is done, a window shown after a click) has run: the mark
// posted here is handled after it.
inline bool EsperarPendientes(int ms = kEsperaMaxima)
{
    bool hecho = false;
    QObject guarda;
    QTimer::singleShot(0, &guarda, [&hecho] { hecho = true; });
    return Esperar([&hecho] { return hecho; }, ms);
}

// Until the window system shows `ventana` (exposed), or gives it the
// keyboard (active).
[[nodiscard]] inline bool EsperarExpuesta(QWidget* ventana)
{
    return QTest::qWaitForWindowExposed(ventana, kEsperaMaxima);
}
[[nodiscard]] inline bool EsperarActiva(QWidget* ventana)
{
    return QTest::qWaitForWindowActive(ventana, kEsperaMaxima);
}
