#pragma once

#include <windows.h>

#include "BoardReader.h"
#include "Wait.h"

// Telling that the program has handled every input sent so far, so that a test can check
// that a click did nothing without waiting for a guessed time. The pointer visits a group
// of the position on the board and then a cell outside any group, and counter
// IDC_GROUP_VALUE must follow both; the program handles input in order, so what came before
// has been handled.
namespace InputFence {
// False when the position has no group or the counter did not follow in time.
bool waitForInputHandled(const BoardReader& reader, HWND mainWindow, const BoardSnapshot& state,
                         DWORD timeoutMs = kPatience);
// Returns once the window's thread has finished the message it handles now: a message sent
// to it is taken only between two others.
bool finishCurrentMessage(HWND window, DWORD timeoutMs = kPatience);
}  // namespace InputFence
