#pragma once

#include <QString>

namespace tesmarn {

// How a text column is written: stored text is never empty, and names and
// addresses keep their apostrophes as acute accents.
enum class ReglaTexto { SinCambio, BlancoSiVacio, BlancoSinComillas };

QString AplicarRegla(const QString& text, ReglaTexto regla);

} // namespace tesmarn
