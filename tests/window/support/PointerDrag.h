#pragma once

#include <windows.h>

// Mouse buttons and keys held down across moves (a drag), as real input.
namespace PointerDrag {
void pressLeft(POINT screen);
// Moves in small steps, so that the window sees the way and not only the end.
void moveWhileHeld(POINT from, POINT to);
void releaseLeft();
void holdKey(WORD virtualKey);
void releaseKey(WORD virtualKey);
}  // namespace PointerDrag
