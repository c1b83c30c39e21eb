#pragma once

#include <windows.h>

#include <string>

// MessageBoxW in the program's colours. The system builds the box itself, so a CBT hook
// of the calling thread catches the box's window as it is created and subclasses it to
// answer its WM_CTLCOLOR* messages. Every message box of the program goes through here.
class ColouredMessageBox {
  public:
    static int show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
};
