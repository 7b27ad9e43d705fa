#pragma once

// What the official form, the media label and the draft sheets draw with
// alike: typefaces, the reading of stored values and the surface's state
// around a sheet.

#include "platform/automation/Variant.h"

#include <QString>

namespace ulmora::Imprimir {

extern const QString Arial;

void fuente(const QString& nombre, double tamano, bool negrita, bool cursiva);

// A stored value as printed: trimmed text, empty for Empty or Null.
QString texto(const automation::Variant& v);
// A stored number; 0 when the value is none.
double numero(const automation::Variant& v);
// A stored amount in hundredths, as "1.234,56".
QString importe(const automation::Variant& v);

enum class Alinear { Izquierda, Derecha, Centro };

// A text between `desde` and `hasta` (mm), from the left, to the right or
// centred: in the surface's typeface and weight, from its current size down
// by half points until it fits, standing on the line a text of the current
// size at y stands on. The surface keeps its size.
void ImprimirAjustado(float desde, float hasta, float y, Alinear alinear, const QString& texto);

// "347_<clase>_<year>.pdf", the file a run prints into.
QString nombrePdf(const char* clase);

// Keeps and gives back the surface's unit, typeface and size around a sheet.
struct EstadoGuardado
{
    EstadoGuardado();
    void Restaurar(bool conNombre) const;
    int escala;
    QString nombre;
    double tamano;
};

} // namespace ulmora::Imprimir
