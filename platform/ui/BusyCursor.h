#pragma once

namespace ui {

// The program's one mouse pointer state: busy (hourglass) or normal. A state,
// not a count: setting busy twice and normal once leaves it normal.
void setBusyCursor(bool busy);
bool isBusyCursor();

} // namespace ui
