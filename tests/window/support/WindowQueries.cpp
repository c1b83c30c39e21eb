/*
 * Inspects another process's windows from outside. Top-level searches run EnumWindows with a
 * Search record passed through the LPARAM, keeping visible windows of the given process, class and
 * optional title. The wait functions repeat these queries under waitUntil until something appears
 * or the time runs out. Text is read with WM_GETTEXT under a timeout, so a hung window cannot
 * stall a test.
 */
#include "WindowQueries.h"

#include <algorithm>

#include "Wait.h"

namespace WindowQueries {

namespace {
// Points at the caller's strings; valid only while topLevelWindows runs EnumWindows.
struct Search {
    DWORD processId;
    const std::wstring* className;
    const std::wstring* title;
    std::vector<HWND> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) &&
        className(window) == *search->className &&
        (search->title == nullptr || windowText(window) == *search->title)) {
        search->found.push_back(window);
    }
    // TRUE keeps the enumeration going, so every matching window is collected.
    return TRUE;
}
}  // namespace

std::vector<HWND> topLevelWindows(DWORD processId, const std::wstring& className,
                                  const std::wstring* title) {
    Search search{processId, &className, title, {}};
    EnumWindows(&collectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForWindow(DWORD processId, const std::wstring& className, const std::wstring& title,
                   DWORD timeoutMs) {
    HWND found = nullptr;
    // On timeout found is left at nullptr by the last failed poll.
    waitUntil(
        [&] {
            const auto windows = topLevelWindows(processId, className, &title);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND waitForNewDialog(DWORD processId, const std::vector<HWND>& known, DWORD timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            // "#32770" is the system's dialog window class; any visible dialog not listed in known
            // counts as new.
            for (HWND dialog : topLevelWindows(processId, L"#32770")) {
                if (std::find(known.begin(), known.end(), dialog) == known.end()) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

std::wstring windowText(HWND window) {
    wchar_t buffer[512] = {};
    DWORD_PTR copied = 0;
    // wParam 512 counts the terminator, so at most 511 characters come back. If the window is hung
    // or the 2-second timeout passes, the zeroed buffer yields an empty string.
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                        2000, &copied);
    return buffer;
}

std::wstring className(HWND window) {
    wchar_t buffer[256] = {};
    // Names longer than 255 characters come back cut short.
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::wstring controlText(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    return control != nullptr ? windowText(control) : std::wstring();
}

bool waitForControlText(HWND dialog, int controlId, const std::wstring& text, DWORD timeoutMs) {
    return waitUntil([&] { return controlText(dialog, controlId) == text; }, timeoutMs);
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT rectInParent(HWND window) {
    RECT rect = windowRect(window);
    // A nullptr source means screen coordinates; the RECT is mapped as its two corner POINTs.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> childrenWithId(HWND dialog, int controlId) {
    std::vector<HWND> found;
    // Walks only the sibling chain of first-level children, so deeper descendants are not checked;
    // several children may share one id.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == controlId) {
            found.push_back(child);
        }
    }
    return found;
}

std::optional<std::wstring> shownTooltipText(DWORD processId) {
    // Only the first visible tooltip window found is read.
    for (HWND tip : topLevelWindows(processId, L"tooltips_class32")) {
        return windowText(tip);
    }
    return std::nullopt;
}

HWND focusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // The focus belongs to the window's GUI thread, which may be in another process; nullptr if
    // the query fails.
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

POINT clientToScreen(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

namespace {
BOOL CALLBACK noteUnpainted(HWND window, LPARAM parameter) {
    auto* unpainted = reinterpret_cast<bool*>(parameter);
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *unpainted = true;
        // FALSE stops the enumeration at the first window still waiting to paint.
        return FALSE;
    }
    return TRUE;
}
}  // namespace

bool waitUntilPainted(HWND window, DWORD timeoutMs) {
    return waitUntil(
        [&] {
            // The window's own update region is checked first, then each visible descendant.
            if (GetUpdateRect(window, nullptr, FALSE)) {
                return false;
            }
            bool unpainted = false;
            EnumChildWindows(window, &noteUnpainted, reinterpret_cast<LPARAM>(&unpainted));
            return !unpainted;
        },
        timeoutMs);
}

POINT closeBoxOf(HWND window) {
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof titleBar;
    GetTitleBarInfo(window, &titleBar);
    const RECT bar = titleBar.rcTitleBar;
    const int button = GetSystemMetrics(SM_CXSIZE);
    // rcTitleBar is in screen coordinates; with SM_CXSIZE 18 the point lies 10 pixels left of the
    // bar's right edge, vertically centred.
    return POINT{bar.right - button / 2 - 1, (bar.top + bar.bottom) / 2};
}

}  // namespace WindowQueries
