#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace ulmora {

namespace General {

// The headers every request of the program carries after its own, so that
// the transport adds none of its defaults: the language in force ("es", or
// "eu" for the Basque offset) and the program's name and version.
QList<QPair<QByteArray, QByteArray>> CabecerasPrograma(int offsetIdioma);

} // namespace General

} // namespace ulmora
