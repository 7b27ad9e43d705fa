#pragma once

namespace ui {

// Lets the event loop run once: pending clicks, repaints and moves are
// handled, then control comes back to the running work.
void pumpMessages();

} // namespace ui
