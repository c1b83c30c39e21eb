#pragma once

#include <windows.h>

#include <string>

#include "Wait.h"

// A message box of the program under test, seen and answered from the outside.
class MessageBoxDriver {
  public:
    // Waits for a box of the process with this caption; found() tells whether one came.
    MessageBoxDriver(DWORD processId, const std::wstring& caption, DWORD timeoutMs = kPatience);
    // Waits for a box of the process, whatever its caption, that has this button.
    static MessageBoxDriver withButton(DWORD processId, int buttonId, DWORD timeoutMs = kPatience);

    bool found() const { return box_ != nullptr; }
    HWND handle() const { return box_; }
    // The message: the texts of the box's static controls, joined by line breaks.
    std::wstring text() const;
    bool hasButton(int id) const;
    // Clicks the button with the mouse and waits until the box has gone.
    bool press(int id);

  private:
    MessageBoxDriver() = default;

    HWND box_ = nullptr;
};
