#include "Dialog.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "AppColours.h"

namespace {
// The modal dialogs that keep each owner disabled, the latest last. Dialogs of two threads
// may share an owner (the replay's game-over dialog and one the user opened): the owner
// comes back only when the last of them has gone, and the one left comes to the front.
std::mutex modalMutex;
std::map<HWND, std::vector<HWND>> modalDialogs;

// True when the dialog takes part in keeping the owner disabled. An owner that something
// else has disabled (a message box) is left to it.
bool joinDisabling(HWND owner, HWND dialog) {
    {
        std::lock_guard lock(modalMutex);
        auto& dialogs = modalDialogs[owner];
        if (dialogs.empty() && !IsWindowEnabled(owner)) {
            modalDialogs.erase(owner);
            return false;
        }
        dialogs.push_back(dialog);
    }
    // Outside the lock: the owner's thread answers this message, and may wait for the lock.
    EnableWindow(owner, FALSE);
    return true;
}

// Returns the dialog that still keeps the owner disabled, or nullptr when the owner has
// been enabled again.
HWND leaveDisabling(HWND owner, HWND dialog) {
    HWND remaining = nullptr;
    {
        std::lock_guard lock(modalMutex);
        auto& dialogs = modalDialogs[owner];
        dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
        if (dialogs.empty()) {
            modalDialogs.erase(owner);
        } else {
            remaining = dialogs.back();
        }
    }
    if (remaining == nullptr) {
        EnableWindow(owner, TRUE);
    }
    return remaining;
}

const wchar_t kKeyboardCuesProperty[] = L"tsv.keyboardCues";

// How often a dialog of a worker thread looks whether it should take the front back.
constexpr UINT kFrontCheckPeriodMs = 250;

// Tab and the arrows move the focus from control to control: from then on the dialog
// shows which control has it.
bool movesFocus(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    switch (message.wParam) {
        case VK_TAB:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            return true;
        default:
            return false;
    }
}

// The latest modal dialog that keeps the owner disabled, or nullptr.
HWND topModalDialogOf(HWND owner) {
    std::lock_guard lock(modalMutex);
    const auto found = modalDialogs.find(owner);
    return found == modalDialogs.end() || found->second.empty() ? nullptr : found->second.back();
}

UINT bringModalForwardMessage() {
    static const UINT message = RegisterWindowMessageW(L"tsv.bringModalForward");
    return message;
}

bool isHiddenWindowOfOurs(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() && !IsWindowVisible(window);
}

bool processIsInFront() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    return process == GetCurrentProcessId();
}
}  // namespace

const MessageMap<Dialog>& Dialog::messageMap() {
    using Map = MessageMap<Dialog>;
    static const Map map{
        Map::message(WM_INITDIALOG, &Dialog::handleInitDialog),
        Map::message(WM_CTLCOLORDLG, &Dialog::handleColour),
        Map::message(WM_CTLCOLORSTATIC, &Dialog::handleColour),
        Map::message(WM_CTLCOLORBTN, &Dialog::handleColour),
        Map::message(WM_DRAWITEM, &Dialog::handleDrawItem),
        Map::message(WM_NCACTIVATE, &Dialog::handleNcActivate),
        Map::message(WM_ACTIVATE, &Dialog::handleActivate),
        Map::message(bringModalForwardMessage(), &Dialog::handleBringModalForward),
        Map::command(IDOK, &Dialog::handleOK),
        Map::command(IDCANCEL, &Dialog::handleCancel),
    };
    return map;
}

bool Dialog::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result);
}

INT_PTR Dialog::doModal() {
    DialogTemplate dialogTemplate = DialogTemplate::load(GetModuleHandleW(nullptr), templateId_);
    if (dialogTemplate.empty()) {
        return -1;
    }
    prepareTemplate(dialogTemplate);
    return runModal(std::move(dialogTemplate));
}

void Dialog::prepareTemplate(DialogTemplate&) {}

INT_PTR Dialog::runModal(DialogTemplate dialogTemplate) {
    HWND owner = owner_ != nullptr ? owner_ : GetActiveWindow();
    if (owner != nullptr) {
        owner = GetAncestor(owner, GA_ROOT);
    }
    // Shown by us after the initialisation, so that centring happens before it is seen.
    const bool visible = (dialogTemplate.style() & WS_VISIBLE) != 0;
    dialogTemplate.setStyle(dialogTemplate.style() & ~WS_VISIBLE);
    const POINT placed = dialogTemplate.position();
    centreOnShow_ = placed.x == 0 && placed.y == 0 &&
                    (dialogTemplate.style() & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0;
    ended_ = false;
    captionActive_ = false;
    result_ = -1;
    modalOwner_ = owner;
    ownerDisabled_ = false;

    HWND window =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.data(), owner,
                                   &Dialog::dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        return -1;
    }
    modalWindow_ = window;
    ownerDisabled_ = !ended_ && owner != nullptr && joinDisabling(owner, window);
    if (!ended_ && (visible || !IsWindowVisible(window))) {
        ShowWindow(window, SW_SHOWNORMAL);
        // A dialog of a worker thread is not activated by being shown: without this it
        // would take the keys under a grey caption, or lie behind the window in front.
        if (!ended_ && processIsInFront() && GetForegroundWindow() != window) {
            SetForegroundWindow(window);
        }
    }
    // A dialog of another thread than its owner's (the replay's game-over dialog) may be
    // told nothing when a dialog over it goes and the system leaves nothing in front: a slow
    // thread timer lets the check at the end of the loop run all the same.
    const bool ownerOfAnotherThread =
        ownerDisabled_ && GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId();
    const UINT_PTR frontCheck =
        ownerOfAnotherThread ? SetTimer(nullptr, 0, kFrontCheckPeriodMs, nullptr) : 0;
    MSG message;
    while (!ended_ && IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to quit: leave the loop and let the caller see it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        if (movesFocus(message) && GetPropW(window, kKeyboardCuesProperty) == nullptr) {
            SetPropW(window, kKeyboardCuesProperty, reinterpret_cast<HANDLE>(1));
            if (HWND focus = GetFocus(); focus != nullptr) {
                InvalidateRect(focus, nullptr, TRUE);
            }
        }
        if (!preTranslateTree(message) && !IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // A dialog of a worker thread that was its thread's active window before it came to
        // the front is not told so: its caption would stay grey while it has the keys.
        if (!captionActive_ && IsWindow(window) && GetForegroundWindow() == window) {
            SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
        }
        // Nothing in front, only the owner it keeps disabled, or a hidden window of ours (a
        // dialog over it has gone, and the system handed the activation elsewhere or
        // nowhere): the dialog that waits for an answer takes the front, where the player
        // can see it.
        if (ownerDisabled_ && !ended_ && IsWindowVisible(window) &&
            topModalDialogOf(modalOwner_) == window) {
            const HWND front = GetForegroundWindow();
            if (front == nullptr || front == modalOwner_ || isHiddenWindowOfOurs(front)) {
                BringWindowToTop(window);
                SetForegroundWindow(window);
            }
        }
    }
    if (frontCheck != 0) {
        KillTimer(nullptr, frontCheck);
    }
    const HWND remaining = enableOwner();
    if (IsWindow(window)) {
        // The dialog may have gone without endDialog, or the activation elsewhere: the
        // owner takes it back, with the keyboard, unless another dialog still holds it.
        const HWND active = GetActiveWindow();
        if (remaining == nullptr && owner != nullptr && (active == window || active == nullptr)) {
            SetActiveWindow(owner);
        }
        RemovePropW(window, kKeyboardCuesProperty);
        DestroyWindow(window);
    }
    if (remaining != nullptr) {
        // After the window has gone: its going hands the activation to some other window.
        PostMessageW(remaining, bringModalForwardMessage(), 0, 0);
    }
    unbindHandle();
    return result_;
}

HWND Dialog::enableOwner() {
    if (!ownerDisabled_) {
        return nullptr;
    }
    ownerDisabled_ = false;
    return leaveDisabling(modalOwner_, modalWindow_);
}

void Dialog::endDialog(INT_PTR result) {
    result_ = result;
    ended_ = true;
    // The owner is enabled before the dialog hides, so that the activation, and with it
    // the keyboard, goes straight back to it: a key pressed right after is not lost.
    const HWND remaining = enableOwner();
    if (handle() != nullptr) {
        const bool wasActive = GetActiveWindow() == handle();
        ShowWindow(handle(), SW_HIDE);
        if (remaining != nullptr) {
            // Another dialog still waits for an answer: it, not its disabled owner, comes
            // to the front.
            PostMessageW(remaining, bringModalForwardMessage(), 0, 0);
        } else if (wasActive && modalOwner_ != nullptr && GetActiveWindow() != modalOwner_) {
            SetActiveWindow(modalOwner_);
        }
    }
    PostMessageW(nullptr, WM_NULL, 0, 0);
}

bool Dialog::onInitDialog() {
    return true;
}

void Dialog::onOK() {
    endDialog(IDOK);
}

void Dialog::onCancel() {
    endDialog(IDCANCEL);
}

LRESULT Dialog::handleInitDialog(const Message&) {
    RECT before{};
    GetWindowRect(handle(), &before);
    const bool focusFirst = onInitDialog();
    RECT after{};
    GetWindowRect(handle(), &after);
    // An initialisation that moved the window has placed it itself.
    if (centreOnShow_ && before.left == after.left && before.top == after.top) {
        centre();
    }
    return focusFirst ? TRUE : FALSE;
}

void Dialog::centre() {
    RECT window{};
    GetWindowRect(handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT area = monitor.rcWork;
    HWND owner = GetWindow(handle(), GW_OWNER);
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    // Keep it on the screen when the owner sits near an edge.
    left = std::max<int>(monitor.rcWork.left, std::min<int>(left, monitor.rcWork.right - width));
    top = std::max<int>(monitor.rcWork.top, std::min<int>(top, monitor.rcWork.bottom - height));
    SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Dialog::handleColour(const Message& message) {
    return AppColours::answer(reinterpret_cast<HDC>(message.wParam));
}

LRESULT Dialog::handleActivate(const Message& message) {
    // Activated while a modal dialog keeps it disabled (the system may hand it the
    // activation when a window in front goes): the dialog waiting for an answer comes to
    // the front instead.
    if (LOWORD(message.wParam) != WA_INACTIVE) {
        if (HWND dialog = topModalDialogOf(handle()); dialog != nullptr) {
            PostMessageW(dialog, bringModalForwardMessage(), 0, 0);
        }
    }
    return defaultProcedure(message);
}

LRESULT Dialog::handleBringModalForward(const Message&) {
    // Asked on the dialog's own thread, which is the one that can raise and activate it.
    if (IsWindowVisible(handle()) && !ended_) {
        BringWindowToTop(handle());
        SetForegroundWindow(handle());
        if (GetForegroundWindow() == handle() && !captionActive_) {
            SendMessageW(handle(), WM_NCACTIVATE, TRUE, 0);
        }
    }
    return 0;
}

LRESULT Dialog::handleNcActivate(const Message& message) {
    captionActive_ = message.wParam != FALSE;
    return defaultProcedure(message);
}

LRESULT Dialog::handleDrawItem(const Message& message) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (Window* control = fromHandle(item->hwndItem); control != nullptr) {
        control->drawItem(*item);
        return TRUE;
    }
    return FALSE;
}

LRESULT Dialog::defaultProcedure(const Message& message) {
    const Message* outer = passingToDefault_;
    passingToDefault_ = &message;
    const LRESULT result = DefDlgProcW(message.window, message.id, message.wParam, message.lParam);
    passingToDefault_ = outer;
    return result;
}

INT_PTR CALLBACK Dialog::dialogProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    Dialog* dialog = nullptr;
    if (id == WM_INITDIALOG) {
        dialog = reinterpret_cast<Dialog*>(lParam);
        dialog->bindHandle(window);
    } else {
        dialog = dynamic_cast<Dialog*>(fromHandle(window));
    }
    if (dialog == nullptr) {
        return FALSE;
    }
    if (id == WM_NCDESTROY) {
        dialog->unbindHandle();
        return FALSE;
    }
    const Message* passing = dialog->passingToDefault_;
    if (passing != nullptr && passing->id == id && passing->wParam == wParam &&
        passing->lParam == lParam) {
        return FALSE;
    }
    const Message message{window, id, wParam, lParam};
    LRESULT result = 0;
    if (!dialog->dispatch(message, result)) {
        return FALSE;
    }
    switch (id) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(result);
        default:
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
    }
}

bool Dialog::showsKeyboardCues(HWND control) {
    HWND dialog = GetAncestor(control, GA_ROOT);
    return dialog != nullptr && GetPropW(dialog, kKeyboardCuesProperty) != nullptr;
}
