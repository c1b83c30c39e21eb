/*
 * Finds a dialog-class (#32770) window of the process, either by caption or by a visible button it
 * has, and reads or answers it from the outside. text joins the box's Static children. press
 * clicks a button with the real mouse and waits for the box to go. Every query works on box_,
 * which stays nullptr when nothing came in time.
 */
#include "MessageBoxDriver.h"

#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"

MessageBoxDriver::MessageBoxDriver(DWORD processId, const std::wstring& caption, DWORD timeoutMs) {
    box_ = WindowQueries::waitForWindow(processId, L"#32770", caption, timeoutMs);
}

MessageBoxDriver MessageBoxDriver::withButton(DWORD processId, int buttonId, DWORD timeoutMs) {
    MessageBoxDriver driver;
    waitUntil(
        [&] {
            // The first box showing the button wins; on timeout driver keeps a null box, so
            // found() is false.
            for (HWND box : WindowQueries::topLevelWindows(processId, L"#32770")) {
                HWND button = GetDlgItem(box, buttonId);
                if (button != nullptr && IsWindowVisible(button)) {
                    driver.box_ = box;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return driver;
}

std::wstring MessageBoxDriver::text() const {
    std::wstring joined;
    for (HWND child = GetWindow(box_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowQueries::className(child) != L"Static") {
            continue;
        }
        const std::wstring part = WindowQueries::windowText(child);
        // Static children without text add nothing, so the result never has empty lines.
        if (part.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += L"\n";
        }
        joined += part;
    }
    return joined;
}

bool MessageBoxDriver::hasButton(int id) const {
    HWND button = GetDlgItem(box_, id);
    return button != nullptr && IsWindowVisible(button);
}

bool MessageBoxDriver::press(int id) {
    HWND button = GetDlgItem(box_, id);
    if (button == nullptr) {
        return false;
    }
    const RECT rect = WindowQueries::windowRect(button);
    // The click lands on the centre of the button's screen rectangle.
    UserInput::leftClick(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    // A box that is only hidden counts as gone.
    return waitUntil([&] { return !IsWindow(box_) || !IsWindowVisible(box_); }, kPatience);
}
