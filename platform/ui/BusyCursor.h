#pragma once

namespace ui {

// The program's one mouse pointer state: busy (hourglass) or normal. Setting
// busy twice and normal once leaves it normal, as the old pointer did.
void setBusyCursor(bool busy);
bool isBusyCursor();

} // namespace ui
