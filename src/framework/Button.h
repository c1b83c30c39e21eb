#pragma once

#include "Window.h"

// A window of the class "BUTTON": push buttons, check boxes, group boxes. An owner-drawn
// one (BS_OWNERDRAW) draws itself in drawItem, which its dialog calls on WM_DRAWITEM.
class Button : public Window {
  public:
    bool isChecked() const { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void setChecked(bool checked) {
        SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // Keeps the window's other style bits and replaces the button type (the low byte).
    static void setButtonType(HWND window, DWORD type) {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        SendMessageW(window, BM_SETSTYLE, (style & 0xFF) | type, TRUE);
    }
};
