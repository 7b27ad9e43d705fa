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
// window.
template <typename Emisor, typename Senal, typename Manejador>
QMetaObject::Connection Conectar(Emisor* emisor, Senal senal, QWidget* ventana, const QString& nombre,
                                 Manejador manejador)
{
    return QObject::connect(emisor, senal, ventana,
                            [ventana = QPointer<QWidget>(ventana), nombre, manejador](auto&&... argumentos) mutable {
                                const QString nombreVentana = ventana ? ventana->objectName() : QString();
                                Protegido(nombreVentana, nombre, [&] {
                                    if constexpr (std::is_invocable_v<Manejador&, decltype(argumentos)...>)
                                        manejador(std::forward<decltype(argumentos)>(argumentos)...);
                                    else
                                        manejador();
                                });
                            });
}

} // namespace General
} // namespace ulmora
