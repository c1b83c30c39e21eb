/*
 * Colours a system message box by hooking window creation on the calling thread only for the
 * length of one MessageBoxW call. The hook subclasses the first dialog-class window it sees and
 * then unhooks itself. The replacement procedure answers colour messages and restores the old
 * procedure when the window is destroyed.
 */
#include "ColouredMessageBox.h"

#include "AppColours.h"

namespace {
const wchar_t kPreviousProcedure[] = L"tsv.msgbox.proc";

// The hook of this thread's message box in progress; message boxes may nest.
thread_local HHOOK currentHook = nullptr;

LRESULT CALLBACK colouredProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProcedure));
    if (AppColours::isColourMessage(id)) {
        return AppColours::answer(reinterpret_cast<HDC>(wParam));
    }
    if (id == WM_NCDESTROY) {
        // The original procedure is put back before the final message, so this one is not called
        // after the window is gone.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, kPreviousProcedure);
    }
    return CallWindowProcW(previous, window, id, wParam, lParam);
}

bool isDialogClass(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return lstrcmpW(name, L"#32770") == 0;
}

LRESULT CALLBACK creationHook(int code, WPARAM wParam, LPARAM lParam) {
    // The handle is read before unhooking, so it still reaches CallNextHookEx.
    HHOOK hook = currentHook;
    if (code == HCBT_CREATEWND) {
        auto window = reinterpret_cast<HWND>(wParam);
        if (isDialogClass(window)) {
            auto previous = SetWindowLongPtrW(window, GWLP_WNDPROC,
                                              reinterpret_cast<LONG_PTR>(&colouredProcedure));
            SetPropW(window, kPreviousProcedure, reinterpret_cast<HANDLE>(previous));
            // Only the box itself: dialogs that its owner opens later colour themselves.
            UnhookWindowsHookEx(hook);
            currentHook = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}
}  // namespace

int ColouredMessageBox::show(HWND owner, const std::wstring& text, const std::wstring& caption,
                             UINT type) {
    // Saving the outer hook lets a box shown while another is open restore it afterwards.
    HHOOK outer = currentHook;
    currentHook = SetWindowsHookExW(WH_CBT, &creationHook, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), type);
    // The hook is still set here when no dialog window was caught, for example when MessageBoxW
    // failed.
    if (currentHook != nullptr) {
        UnhookWindowsHookEx(currentHook);
    }
    currentHook = outer;
    return answer;
}
