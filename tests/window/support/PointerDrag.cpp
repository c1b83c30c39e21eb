/*
 * Sends mouse-button, move and key events one at a time through SendInput, with a short sleep
 * after each. Because the down and up halves are separate calls, a button or key stays down across
 * the moves in between. Each pressLeft needs a later releaseLeft and each holdKey a releaseKey.
 */
#include "PointerDrag.h"

#include "UserInput.h"

namespace PointerDrag {

namespace {
void sendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Sleep(30);
}

void sendKey(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Sleep(30);
}
}  // namespace

void pressLeft(POINT screen) {
    // The pointer goes to the point first, so the press lands there.
    UserInput::moveTo(screen);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
}

void moveWhileHeld(POINT from, POINT to) {
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k) {
        // Through the input queue, as a real mouse: the moves carry the keys held with them.
        const int x = from.x + (to.x - from.x) * k / kSteps;
        // From x 100 to 180 in 8 steps: k = 1 gives 110, k = 8 gives exactly 180.
        const int y = from.y + (to.y - from.y) * k / kSteps;
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute coordinates run over 0 to 65535 across the primary screen: x 960 on a
        // 1920-pixel screen gives 32768, plus 1.
        input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
        Sleep(25);
    }
}

void releaseLeft() {
    sendMouse(MOUSEEVENTF_LEFTUP);
}

void holdKey(WORD virtualKey) {
    sendKey(virtualKey, 0);
}

void releaseKey(WORD virtualKey) {
    sendKey(virtualKey, KEYEVENTF_KEYUP);
}

}  // namespace PointerDrag
