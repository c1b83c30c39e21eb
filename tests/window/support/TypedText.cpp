/*
 * Types text as a user would, sending each UTF-16 unit as a key-down and key-up pair with short
 * pauses, and selects the current field line with Home then Shift+End.
 */
#include "TypedText.h"

#include <vector>

#include "UserInput.h"

namespace TypedText {

void type(const std::wstring& text) {
    for (wchar_t character : text) {
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the character travels in wScan and wVk stays zero, so the
        // keyboard layout plays no part.
        inputs[0].ki.wScan = character;
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1] = inputs[0];
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof inputs[0]);
        Sleep(10);
    }
    Sleep(30);
}

void selectWholeLine() {
    UserInput::pressKey(VK_HOME);
    UserInput::pressChord({VK_SHIFT}, VK_END);
}

}  // namespace TypedText
