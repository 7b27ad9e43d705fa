#pragma once

// The declaration a screen works on, as the declarations screen leaves it.
// Only for benchmarks that link the program's objects.
#include "kit/cGeneral.h"
#include "state/cListaDeclaraciones.h"

#include <QString>

// `declaracion` of `ejercicio`, in euros, becomes the open declaration.
inline void AbrirEnEuros(qint32 declaracion, qint32 ejercicio)
{
    auto& lista = ulmora::cListaDeclaraciones::instancia();
    lista.CodDecla = declaracion;
    lista.Ejercicio = ejercicio;
    lista.Moneda = QStringLiteral("E");
    ulmora::cGeneral::instancia().AbrirDeclaracion(lista.Ejercicio, lista.Moneda);
}
