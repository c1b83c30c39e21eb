#include "TypedText.h"

#include <vector>

#include "UserInput.h"

namespace TypedText {

void type(const std::wstring& text) {
    for (wchar_t character : text) {
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_KEYBOARD;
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
    INPUT inputs[4] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
    }
    inputs[0].ki.wVk = VK_SHIFT;
    inputs[1].ki.wVk = VK_END;
    inputs[2].ki.wVk = VK_END;
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[3].ki.wVk = VK_SHIFT;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, inputs, sizeof inputs[0]);
    Sleep(30);
}

}  // namespace TypedText
