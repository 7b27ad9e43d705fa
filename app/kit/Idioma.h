#pragma once

#include <QString>

namespace ulmora {

// The texts of the language in force. The language itself is cGeneral.IDI.
namespace Idioma {

// Screen text `id` in the language in force.
QString Texto(int id);

// Two sentences one after the other: the first gets a full stop when its
// text leaves it open, as some rows of the table do in one language only.
QString Frases(const QString& primera, const QString& segunda);

} // namespace Idioma

} // namespace ulmora
