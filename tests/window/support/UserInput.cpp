/*
 * Sends real mouse and keyboard input through SendInput, with pauses that give the target window
 * time to handle each event. Mouse events carry no coordinates, so every click first places the
 * pointer with moveTo and then sends the buttons where it lies.
 */
#include "UserInput.h"

#include <vector>

#include "Wait.h"

namespace UserInput {

namespace {
// No MOUSEEVENTF_MOVE or coordinates: the button event happens wherever the pointer is now.
void sendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void click(POINT screen, DWORD down, DWORD up) {
    moveTo(screen);
    sendMouse(down);
    Sleep(30);
    sendMouse(up);
    Sleep(30);
}
}  // namespace

void moveTo(POINT screen) {
    // Wine moves the real pointer only once this process has its display connection.
    ReleaseDC(nullptr, GetDC(nullptr));
    // Two steps, so the window sees a movement even when the pointer already was there.
    SetCursorPos(screen.x + 1, screen.y);
    Sleep(20);
    SetCursorPos(screen.x, screen.y);
    Sleep(40);
}

void leftClick(POINT screen) {
    click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void rightClick(POINT screen) {
    click(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

// No pause between the two clicks, so both arrive well inside the double-click interval.
void leftDoubleClick(POINT screen) {
    moveTo(screen);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(30);
}

void pressKey(WORD virtualKey) {
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof inputs[0]);
    Sleep(30);
}

// For {VK_CONTROL, VK_SHIFT} and VK_END the order is Ctrl down, Shift down, End down, End up,
// Shift up, Ctrl up: modifiers are released in reverse. One SendInput call keeps other input from
// landing between these events.
void pressChord(std::initializer_list<WORD> modifiers, WORD virtualKey) {
    std::vector<INPUT> inputs;
    auto key = [&](WORD code, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers) {
        key(modifier, 0);
    }
    key(virtualKey, 0);
    key(virtualKey, KEYEVENTF_KEYUP);
    for (auto it = modifiers.end(); it != modifiers.begin();) {
        key(*--it, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof inputs[0]);
    Sleep(30);
}

// SetForegroundWindow may be refused, so success is judged by polling until the window really is
// in front; false after kPatience.
bool activate(HWND window) {
    SetForegroundWindow(window);
    return waitUntil([&] { return GetForegroundWindow() == window; }, kPatience);
}

}  // namespace UserInput
