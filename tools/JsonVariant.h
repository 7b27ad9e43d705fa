#pragma once

#include "platform/automation/Variant.h"

#include <QString>

// The JSON forms in which tesmarn-call reads and prints automation values.
namespace jsonvariant {

// Raises automation::Error (13) on text that is no JSON value of these forms.
automation::Variant parse(const QString& text);
QString print(const automation::Variant& value);
QString quote(const QString& text);

} // namespace jsonvariant
