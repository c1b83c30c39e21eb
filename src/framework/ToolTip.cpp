/*
 * Wraps a tooltip control created as a popup of its owner window. create() makes it inactive,
 * tools are added and retitled by id through toolInfo(), and relayEvent() passes the owner's mouse
 * messages on so that the control can decide when to show a tip.
 */
#include "ToolTip.h"

#include <commctrl.h>

ToolTip::~ToolTip() {
    destroy();
}

void ToolTip::create(HWND owner) {
    if (exists()) {
        return;
    }
    owner_ = owner;
    window_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Starts inactive, so tips appear only after activate(true).
    activate(false);
}

void ToolTip::destroy() {
    if (exists()) {
        DestroyWindow(window_);
    }
    window_ = nullptr;
}

// A tool is identified by the owner window together with toolId, so add, update and get all reach
// the same tool.
TOOLINFOW ToolTip::toolInfo(UINT toolId) const {
    TOOLINFOW info{};
    // The older size: the common controls of every version accept it.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = owner_;
    info.uId = toolId;
    return info;
}

int ToolTip::toolCount() const {
    return exists() ? static_cast<int>(SendMessageW(window_, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

void ToolTip::addTool(UINT toolId, const RECT& rect, const std::wstring& text) {
    TOOLINFOW info = toolInfo(toolId);
    info.rect = rect;
    info.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void ToolTip::setToolText(UINT toolId, const std::wstring& text) {
    TOOLINFOW info = toolInfo(toolId);
    info.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

std::wstring ToolTip::toolText(UINT toolId) const {
    if (!exists()) {
        return {};
    }
    wchar_t buffer[512] = {};
    TOOLINFOW info = toolInfo(toolId);
    info.lpszText = buffer;
    SendMessageW(window_, TTM_GETTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    return buffer;
}

void ToolTip::activate(bool active) {
    if (exists()) {
        SendMessageW(window_, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
    }
}

void ToolTip::setMaxTipWidth(int width) {
    // Setting a maximum width also makes the control break long text into several lines.
    SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, width);
}

void ToolTip::relayEvent(const MSG& message) {
    if (exists()) {
        // TTM_RELAYEVENT takes a pointer to a non-const MSG, so a copy is passed and the caller's
        // message is left as it was.
        MSG copy = message;
        SendMessageW(window_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
    }
}
