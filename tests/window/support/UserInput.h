#pragma once

#include <windows.h>

// Real mouse and keyboard input (the system's input queue), as a user gives it.
namespace UserInput {
void moveTo(POINT screen);
void leftClick(POINT screen);
void rightClick(POINT screen);
void leftDoubleClick(POINT screen);
void pressKey(WORD virtualKey);
// The key pressed while the modifier (VK_SHIFT, VK_CONTROL, VK_MENU) is held down.
void pressWith(WORD modifier, WORD virtualKey);
// Brings the window to the front so that it takes the keyboard.
bool activate(HWND window);
}  // namespace UserInput
