#pragma once

#include <string>

#include "Message.h"

// A window of the program: holds its HWND and receives its messages through dispatch().
// A window comes to life either by create() or by attach() to a window that exists
// already (a control of a dialog template); both subclass it, so that every message
// passes through dispatch() before the window class's own procedure sees it.
class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND handle() const { return window_; }
    int id() const { return GetDlgCtrlID(window_); }
    // The object attached to a window of this thread, or nullptr.
    static Window* fromHandle(HWND window);

    bool create(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                HWND parent, int id, DWORD exStyle = 0);
    // Takes over a dialog's control: it keeps its window and text, its messages come here.
    bool attach(HWND dialog, int controlId);
    bool attach(HWND window);
    void detach();

    std::wstring text() const;
    void setText(const std::wstring& text) { SetWindowTextW(window_, text.c_str()); }
    void move(int x, int y, int width, int height, bool repaint = true) {
        MoveWindow(window_, x, y, width, height, repaint);
    }
    void show(int command) { ShowWindow(window_, command); }
    void invalidate(bool erase = true) { InvalidateRect(window_, nullptr, erase); }
    RECT clientRect() const;

    // Sees every queued message for this window (and its children, that have not taken
    // it) before it is dispatched; true swallows it. Feeds tooltips.
    virtual bool preTranslateMessage(MSG& message);
    // Offers a message to the window's table; false lets the default procedure run.
    virtual bool dispatch(const Message& message, LRESULT& result);
    // WM_DRAWITEM that the parent dialog passed on to its owner-drawn control.
    virtual void drawItem(const DRAWITEMSTRUCT& item);
    // The procedure that would have run without this object.
    virtual LRESULT defaultProcedure(const Message& message);

    // Walks from the message's window up through its parents and offers it to each
    // attached object's preTranslateMessage.
    static bool preTranslateTree(MSG& message);

  protected:
    // Runs just before the window is subclassed (a control can change its style here).
    virtual void beforeAttach(HWND window);
    // Marks the window as ours without replacing its procedure (dialogs use their own).
    void bindHandle(HWND window);
    void unbindHandle();

  private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    WNDPROC previousProcedure_ = nullptr;
};
