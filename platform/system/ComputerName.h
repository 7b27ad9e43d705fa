#pragma once

#include <QString>

namespace sys {

// The machine's network name, as the system reports it.
QString computerName();

} // namespace sys
