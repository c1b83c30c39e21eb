/*
 * Finds and works a program's file dialog as a user would. The constructor polls the process's
 * dialog-class windows until one other than the main window has a file-name field. The other
 * methods then click that field, type and press keys.
 */
#include "FileDialogDriver.h"

#include <dlgs.h>

#include "TypedText.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"

namespace {
// The name field: an edit inside the combo box of an explorer-style dialog, or the plain
// edit of an old-style one.
HWND nameFieldOf(HWND dialog) {
    // cmb13 and edt1 are dlgs.h control IDs. When the combo has no Edit child, the combo itself is
    // returned.
    if (HWND combo = GetDlgItem(dialog, cmb13); combo != nullptr) {
        if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr); edit != nullptr) {
            return edit;
        }
        return combo;
    }
    return GetDlgItem(dialog, edt1);
}
}  // namespace

FileDialogDriver::FileDialogDriver(DWORD processId, HWND mainWindow, DWORD timeoutMs) {
    waitUntil(
        [&] {
            for (HWND window : WindowQueries::topLevelWindows(processId, L"#32770")) {
                if (window != mainWindow && nameFieldOf(window) != nullptr) {
                    dialog_ = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

HWND FileDialogDriver::nameField() const {
    return nameFieldOf(dialog_);
}

std::wstring FileDialogDriver::fileName() const {
    return WindowQueries::windowText(nameField());
}

void FileDialogDriver::typeAndConfirm(const std::wstring& name) {
    UserInput::activate(dialog_);
    const RECT field = WindowQueries::windowRect(nameField());
    UserInput::leftClick(POINT{(field.left + field.right) / 2, (field.top + field.bottom) / 2});
    // Selecting the whole line first makes the typed name replace any suggested name rather than
    // add to it.
    TypedText::selectWholeLine();
    TypedText::type(name);
    UserInput::pressKey(VK_RETURN);
}

bool FileDialogDriver::cancel() {
    UserInput::activate(dialog_);
    UserInput::pressKey(VK_ESCAPE);
    return waitUntilClosed();
}

bool FileDialogDriver::waitUntilClosed(DWORD timeoutMs) const {
    // A dialog counts as closed once it is destroyed or merely hidden.
    return waitUntil([&] { return !IsWindow(dialog_) || !IsWindowVisible(dialog_); }, timeoutMs);
}
