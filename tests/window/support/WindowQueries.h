#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include <vector>
#include "Wait.h"

// Looking at another process's windows from the outside, as a user would see them.
namespace WindowQueries {
// Visible top-level windows of the process with this class (and title, when given).
std::vector<HWND> topLevelWindows(DWORD processId, const std::wstring& className,
                                  const std::wstring* title = nullptr);
// The first such window to appear within the time, or nullptr.
HWND waitForWindow(DWORD processId, const std::wstring& className, const std::wstring& title,
                   DWORD timeoutMs = kPatience);
// A dialog of the process (class "#32770") that is none of the known ones, once one shows.
HWND waitForNewDialog(DWORD processId, const std::vector<HWND>& known, DWORD timeoutMs = kPatience);
std::wstring windowText(HWND window);
std::wstring className(HWND window);
// A control's text, read with WM_GETTEXT (which works across processes).
std::wstring controlText(HWND dialog, int controlId);
bool waitForControlText(HWND dialog, int controlId, const std::wstring& text,
                        DWORD timeoutMs = kPatience);
// The window's rectangle in the client coordinates of its parent (the dialog).
RECT rectInParent(HWND window);
RECT windowRect(HWND window);
// Direct children of the dialog with this control id.
std::vector<HWND> childrenWithId(HWND dialog, int controlId);
// The text of the process's tooltip that is showing now, or nullopt when none shows.
std::optional<std::wstring> shownTooltipText(DWORD processId);
// Waits until the window and every visible window inside it have nothing left to paint
// (no update region); the pixels may still be on their way to the screen, so a test that
// reads them polls as well.
bool waitUntilPainted(HWND window, DWORD timeoutMs = kPatience);
// Screen point of the window's close box, the caption's rightmost button.
POINT closeBoxOf(HWND window);

// The window that has the keyboard focus in the thread of this window (nullptr when none).
HWND focusedWindow(HWND window);
// Screen position of a point of the window's client area.
POINT clientToScreen(HWND window, POINT point);
}  // namespace WindowQueries
