#pragma once

#include <windows.h>

// One window message as the window procedure received it, with the usual crackers.
struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;

    int controlId() const { return LOWORD(wParam); }
    int notifyCode() const { return HIWORD(wParam); }
    HWND controlWindow() const { return reinterpret_cast<HWND>(lParam); }
    // Mouse messages: the pointer in client coordinates and the key flags (MK_*).
    POINT point() const {
        return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    }
    UINT keys() const { return static_cast<UINT>(wParam); }
};
