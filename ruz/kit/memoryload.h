#pragma once
// The memory load the main window's status bar shows.

namespace ruz::ui {

// The share of memory in use, in percent, as the kernel reports it.
int memoryLoadPercent();

}  // namespace ruz::ui
