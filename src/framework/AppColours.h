#pragma once

#include <windows.h>

// The program's one look for dialogs, their static controls and check boxes, and message
// boxes: a background colour with a text colour (black and white, set at start-up).
class AppColours {
  public:
    static void set(COLORREF background, COLORREF text);
    static COLORREF background();
    static COLORREF text();
    static HBRUSH backgroundBrush();

    static bool isColourMessage(UINT message) {
        return message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC ||
               message == WM_CTLCOLORBTN || message == WM_CTLCOLORMSGBOX;
    }
    // Answers a WM_CTLCOLOR* message: sets the colours into the control's context and
    // gives the brush that paints its background.
    static LRESULT answer(HDC dc);
};
