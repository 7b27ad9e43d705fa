// Checks a generated fixed-width line against its layout table: its length,
// and every field's columns by the field's encoding.
#pragma once

#include "engine/layouts/DisenoRegistro.h"

#include <gtest/gtest.h>

#include <QString>

#include <string_view>

namespace layoutcheck {

// Success, or the first field whose characters break its encoding (with the
// field's name, columns and text) or the wrong length.
::testing::AssertionResult matchesLayout(const QString& line, const tesmarn::DisenoRegistro& layout);

// The characters of one field of a line, by the field's name.
QString field(const QString& line, const tesmarn::DisenoRegistro& layout, std::string_view name);

} // namespace layoutcheck
