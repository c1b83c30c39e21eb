#pragma once

#include <windows.h>

#include <string>

#include "Wait.h"

// The "Номер расклада" dialog of the program under test, reached as a user reaches it: the
// main window's system menu opened with Alt+Space and the item chosen with the arrow keys
// and Enter.
class LayoutNumberDriver {
  public:
    static constexpr wchar_t kCaption[] = L"Номер расклада";
    // Where the item stands among the program's items at the end of the system menu,
    // counted from the bottom (1: the last item).
    static constexpr int kPlaceFromBottom = 2;

    // Opens the system menu and chooses the item; found() tells whether the dialog came.
    LayoutNumberDriver(DWORD processId, HWND mainWindow);

    // The main window's system menu as it shows, opened with Alt+Space; nullptr when none
    // shows in time.
    static HWND openSystemMenu(DWORD processId, HWND mainWindow);

    bool found() const { return dialog_ != nullptr; }
    // What went wrong when the dialog was not found.
    const std::string& failure() const { return failure_; }
    HWND handle() const { return dialog_; }
    // The number of the layout on the board, as the dialog shows it.
    std::wstring shownNumber() const;
    // Replaces the field's text with this text, once the field has the keyboard, and waits
    // until the field holds it. Enter is left to the caller.
    bool type(const std::wstring& text) const;
    // type, then Enter. Does not wait: the dialog may close, refuse or ask first.
    bool typeAndConfirm(const std::wstring& text) const;
    bool waitUntilClosed(DWORD timeoutMs = kPatience) const;

  private:
    HWND dialog_ = nullptr;
    std::string failure_;
};
