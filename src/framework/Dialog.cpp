#include "Dialog.h"

#include <algorithm>

#include "AppColours.h"

const MessageMap<Dialog>& Dialog::messageMap() {
    using Map = MessageMap<Dialog>;
    static const Map map{
        Map::message(WM_INITDIALOG, &Dialog::handleInitDialog),
        Map::message(WM_CTLCOLORDLG, &Dialog::handleColour),
        Map::message(WM_CTLCOLORSTATIC, &Dialog::handleColour),
        Map::message(WM_CTLCOLORBTN, &Dialog::handleColour),
        Map::message(WM_DRAWITEM, &Dialog::handleDrawItem),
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
    result_ = -1;
    modalOwner_ = owner;
    ownerDisabled_ = false;

    HWND window =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.data(), owner,
                                   &Dialog::dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        return -1;
    }
    ownerDisabled_ = !ended_ && owner != nullptr && IsWindowEnabled(owner);
    if (ownerDisabled_) {
        EnableWindow(owner, FALSE);
    }
    if (!ended_ && (visible || !IsWindowVisible(window))) {
        ShowWindow(window, SW_SHOWNORMAL);
    }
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
        if (!preTranslateTree(message) && !IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    enableOwner();
    if (IsWindow(window)) {
        // The dialog may have gone without endDialog, or the activation elsewhere: the
        // owner takes it back, with the keyboard.
        const HWND active = GetActiveWindow();
        if (owner != nullptr && (active == window || active == nullptr)) {
            SetActiveWindow(owner);
        }
        DestroyWindow(window);
    }
    unbindHandle();
    return result_;
}

void Dialog::enableOwner() {
    if (ownerDisabled_) {
        EnableWindow(modalOwner_, TRUE);
        ownerDisabled_ = false;
    }
}

void Dialog::endDialog(INT_PTR result) {
    result_ = result;
    ended_ = true;
    // The owner is enabled before the dialog hides, so that the activation, and with it
    // the keyboard, goes straight back to it: a key pressed right after is not lost.
    enableOwner();
    if (handle() != nullptr) {
        const bool wasActive = GetActiveWindow() == handle();
        ShowWindow(handle(), SW_HIDE);
        if (wasActive && modalOwner_ != nullptr && GetActiveWindow() != modalOwner_) {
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
