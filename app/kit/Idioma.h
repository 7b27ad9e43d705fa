#pragma once

#include <QString>

namespace ulmora {

// The texts of the language in force. The language itself is cGeneral.IDI.
namespace Idioma {

// Screen text `id` in the language in force.
QString Texto(int id);

} // namespace Idioma

} // namespace ulmora
