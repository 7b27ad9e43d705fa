#pragma once

#include "kit/InformarError.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace ulmora {
namespace General {

// Connects a signal of a screen's control to one of its handlers, always run
// inside the error boundary: an error is reported under the window's name and
// the handler's, the cursor is given back and the screen stays usable. The
// handler may take the signal's arguments or none; it is dropped with the
// window. The wrapper takes exactly the signal's arguments (not any, as a
// generic lambda would): the toolkit tries a handler with fewer to find how
// many it takes, and a compiler may then compile the body for a count that
// does not fit.
template <typename Emisor, typename Clase, typename... Argumentos, typename Manejador>
QMetaObject::Connection Conectar(Emisor* emisor, void (Clase::*senal)(Argumentos...), QWidget* ventana,
                                 const QString& nombre, Manejador manejador)
{
    return QObject::connect(emisor, senal, ventana,
                            [ventana = QPointer<QWidget>(ventana), nombre, manejador](Argumentos... argumentos) mutable {
                                const QString nombreVentana = ventana ? ventana->objectName() : QString();
                                Protegido(nombreVentana, nombre, [&] {
                                    if constexpr (std::is_invocable_v<Manejador&, Argumentos...>)
                                        manejador(std::forward<Argumentos>(argumentos)...);
                                    else
                                        manejador();
                                });
                            });
}

} // namespace General
} // namespace ulmora
