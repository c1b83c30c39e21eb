/*
 * Reaches the layout-number dialog with keys and fills its field. openSystemMenu activates the
 * main window, presses Alt+Space and waits for a menu window of class #32768 that answers and has
 * painted. The constructor then walks up from the bottom of that menu, presses Enter and waits for
 * a #32770 window with kCaption. When no dialog comes, it leaves a reason in failure_. type and
 * typeAndConfirm act on dialog_, so they are meaningful only once found() is true.
 */
#include "LayoutNumberDriver.h"

#include "InputFence.h"
#include "TypedText.h"
#include "UserInput.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {
// The window that has the keyboard in the thread of this window.
HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // The focus comes from the window's own thread, not from this process's; nullptr when the
    // query fails.
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

}  // namespace

HWND LayoutNumberDriver::openSystemMenu(DWORD processId, HWND mainWindow) {
    if (!UserInput::activate(mainWindow)) {
        return nullptr;
    }
    UserInput::pressChord({VK_MENU}, VK_SPACE);
    HWND menu = nullptr;
    waitUntil([&] {
        const auto menus = WindowQueries::topLevelWindows(processId, L"#32768");
        // With several menus the first one listed is taken.
        menu = menus.empty() ? nullptr : menus.front();
        return menu != nullptr;
    });
    // Shown is not yet tracking: the keys are for the menu once it answers and has painted
    // its items.
    if (menu == nullptr || !InputFence::finishCurrentMessage(menu) ||
        !WindowQueries::waitUntilPainted(menu)) {
        return nullptr;
    }
    return menu;
}

LayoutNumberDriver::LayoutNumberDriver(DWORD processId, HWND mainWindow) {
    if (openSystemMenu(processId, mainWindow) == nullptr) {
        failure_ = "no system menu showed";
        return;
    }
    // With nothing chosen yet the first Up goes to the last item.
    for (int step = 0; step < kPlaceFromBottom; ++step) {
        // With kPlaceFromBottom 2 this is Up, Up: the last item and then the one above it.
        UserInput::pressKey(VK_UP);
    }
    UserInput::pressKey(VK_RETURN);
    dialog_ = WindowQueries::waitForWindow(processId, L"#32770", kCaption);
    if (dialog_ == nullptr) {
        // Tells a menu that took Enter but produced no dialog apart from one still waiting for
        // keys.
        failure_ = WindowQueries::topLevelWindows(processId, L"#32768").empty()
                       ? "the system menu closed without the dialog"
                       : "the system menu stays open without the dialog";
    }
}

std::wstring LayoutNumberDriver::shownNumber() const {
    return WindowQueries::controlText(dialog_, IDC_LAYOUT_SHOWN);
}

bool LayoutNumberDriver::type(const std::wstring& text) const {
    HWND field = GetDlgItem(dialog_, IDC_LAYOUT_TYPED);
    // Keys sent before the field has the keyboard would go to another control.
    if (!waitUntil([&] { return focusOf(dialog_) == field; })) {
        return false;
    }
    // Select all and Delete first, so the text replaces the proposed one instead of being inserted
    // into it.
    TypedText::selectWholeLine();
    UserInput::pressKey(VK_DELETE);
    TypedText::type(text);
    return WindowQueries::waitForControlText(dialog_, IDC_LAYOUT_TYPED, text);
}

bool LayoutNumberDriver::typeAndConfirm(const std::wstring& text) const {
    if (!type(text)) {
        return false;
    }
    UserInput::pressKey(VK_RETURN);
    return true;
}

bool LayoutNumberDriver::waitUntilClosed(DWORD timeoutMs) const {
    // A hidden dialog counts as closed, as does a destroyed one.
    return waitUntil([&] { return !IsWindow(dialog_) || !IsWindowVisible(dialog_); }, timeoutMs);
}
