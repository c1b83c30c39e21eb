/*
 * Ties a Window object to its HWND through a window property and routes the window's messages to
 * that object. attach() stores the pointer with bindHandle() and then replaces the window
 * procedure with subclassProcedure. That procedure looks the object up, offers each message to
 * dispatch() and falls back to defaultProcedure(), which calls the saved procedure. detach()
 * undoes both steps, and WM_NCDESTROY triggers it before the class procedure gets the window's
 * last message. preTranslateTree() hands queued messages to the objects of a window and of its
 * parents.
 */
#include "Window.h"

#include <vector>

namespace {
// fromHandle reads the object pointer from this property, so it is found from any HWND that
// bindHandle marked.
const wchar_t kObjectProperty[] = L"tsv.window";
}

Window::~Window() {
    detach();
}

Window* Window::fromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    return static_cast<Window*>(GetPropW(window, kObjectProperty));
}

bool Window::create(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                    HWND parent, int id, DWORD exStyle) {
    // Subclassing happens only after CreateWindowExW returns, so the messages sent during creation
    // reach the class procedure alone.
    HWND window = CreateWindowExW(exStyle, className, text, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    return window != nullptr && attach(window);
}

bool Window::attach(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    return control != nullptr && attach(control);
}

bool Window::attach(HWND window) {
    // This keeps at most one object per window and one window per object.
    if (window == nullptr || window_ != nullptr || fromHandle(window) != nullptr) {
        return false;
    }
    beforeAttach(window);
    // The property is set before the procedure is replaced, so the first message subclassProcedure
    // receives already finds its object.
    bindHandle(window);
    previousProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::subclassProcedure)));
    return true;
}

void Window::detach() {
    if (window_ == nullptr) {
        return;
    }
    // A window bound by bindHandle alone has no saved procedure, so only its property is removed.
    if (previousProcedure_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
        previousProcedure_ = nullptr;
    }
    unbindHandle();
}

void Window::bindHandle(HWND window) {
    window_ = window;
    SetPropW(window, kObjectProperty, this);
}

void Window::unbindHandle() {
    if (window_ != nullptr) {
        RemovePropW(window_, kObjectProperty);
    }
    window_ = nullptr;
}

std::wstring Window::text() const {
    const int length = GetWindowTextLengthW(window_);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    GetWindowTextW(window_, buffer.data(), length + 1);
    return std::wstring(buffer.data());
}

RECT Window::clientRect() const {
    RECT rect{};
    GetClientRect(window_, &rect);
    return rect;
}

bool Window::preTranslateMessage(MSG&) {
    return false;
}

bool Window::dispatch(const Message&, LRESULT&) {
    return false;
}

void Window::drawItem(const DRAWITEMSTRUCT&) {}

void Window::beforeAttach(HWND) {}

LRESULT Window::defaultProcedure(const Message& message) {
    if (previousProcedure_ == nullptr) {
        return DefWindowProcW(message.window, message.id, message.wParam, message.lParam);
    }
    return CallWindowProcW(previousProcedure_, message.window, message.id, message.wParam,
                           message.lParam);
}

bool Window::preTranslateTree(MSG& message) {
    // Inner windows come first. The walk ends at the first window without WS_CHILD, so a message
    // never reaches an object above its top-level window.
    for (HWND window = message.hwnd; window != nullptr; window = GetParent(window)) {
        if (Window* object = fromHandle(window); object != nullptr) {
            if (object->preTranslateMessage(message)) {
                return true;
            }
        }
        if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return false;
}

LRESULT CALLBACK Window::subclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    Window* object = fromHandle(window);
    if (object == nullptr) {
        return DefWindowProcW(window, id, wParam, lParam);
    }
    const Message message{window, id, wParam, lParam};
    if (id == WM_NCDESTROY) {
        // The window goes away: hand it back to its class and forget it.
        WNDPROC previous = object->previousProcedure_;
        // detach() clears previousProcedure_, which is why it was read into previous first.
        object->detach();
        return CallWindowProcW(previous, window, id, wParam, lParam);
    }
    LRESULT result = 0;
    if (object->dispatch(message, result)) {
        return result;
    }
    return object->defaultProcedure(message);
}
