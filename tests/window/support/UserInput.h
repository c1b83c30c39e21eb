#pragma once

#include <windows.h>

#include <initializer_list>

// Real mouse and keyboard input (the system's input queue), as a user gives it.
namespace UserInput {
void moveTo(POINT screen);
void leftClick(POINT screen);
void rightClick(POINT screen);
void leftDoubleClick(POINT screen);
void pressKey(WORD virtualKey);
// A key pressed while the modifiers (VK_CONTROL, VK_SHIFT, ...) are held down.
void pressChord(std::initializer_list<WORD> modifiers, WORD virtualKey);
// Brings the window to the front so that it takes the keyboard.
bool activate(HWND window);
}  // namespace UserInput
