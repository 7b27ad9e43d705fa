#pragma once

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

#include <cstdint>
#include <optional>

class QString;
class QWidget;

namespace ulmora::General {

// Stores `registro` through the library's save member `miembro`, handing it
// the record as this copy read it (`leido`: Null for a new record, Empty
// where nothing is to be compared), which then holds the record as stored.
// The key stored; nothing when another copy of the program changed the
// record after this copy read it: nothing was stored, and the caller shows
// the stored record.
std::optional<std::int32_t> GuardarSobreLeido(automation::Object biblioteca, const QString& miembro,
                                              const automation::Variant& registro, automation::Variant& leido);

// Tells the user that the save stored nothing, because another copy of the
// program changed the record meanwhile, and that the record as stored is
// shown now, to be changed and saved again if the user wishes.
void AvisarRegistroCambiado(QWidget* padre = nullptr);

} // namespace ulmora::General
