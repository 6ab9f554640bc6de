#pragma once
// A fault the player must see before the game quits, in a box of its own (the game's window is
// already closed): it waits until the player dismisses it.
#include <string>

namespace View {

// False when no box could be shown (no display).
bool ShowErrorBox(const std::string& text);

}  // namespace View
