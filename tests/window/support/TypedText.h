#pragma once

#include <windows.h>

#include <string>

// Typing as a user types: every character goes through the system's input queue to the
// window that has the keyboard focus, whatever the keyboard layout (Cyrillic included).
namespace TypedText {
void type(const std::wstring& text);
// Shift+End from the start of the field: what is typed next replaces the whole line.
void selectWholeLine();
}  // namespace TypedText
