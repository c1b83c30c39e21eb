#pragma once

#include <windows.h>

#include <string>

#include "Wait.h"

// The system's open or save dialog of the program under test, driven as a user drives it:
// the file name typed into its name field and confirmed with Enter.
class FileDialogDriver {
  public:
    // Waits for a file dialog of the process (a dialog with a file name field other than
    // the main window); found() tells whether one came.
    FileDialogDriver(DWORD processId, HWND mainWindow, DWORD timeoutMs = kPatience);

    bool found() const { return dialog_ != nullptr; }
    HWND handle() const { return dialog_; }
    // What the name field holds now (the proposed name, before anything is typed).
    std::wstring fileName() const;
    // Replaces the name field's text with name (a full path or a bare name) and presses
    // Enter. Does not wait: the dialog may close or ask first.
    void typeAndConfirm(const std::wstring& name);
    bool cancel();
    bool waitUntilClosed(DWORD timeoutMs = kPatience) const;

  private:
    HWND nameField() const;

    HWND dialog_ = nullptr;
};
