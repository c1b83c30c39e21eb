#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

// A tooltip control owned by one window. Its tools are fed by relayEvent() from the
// owner's preTranslateMessage; the control is destroyed with this object.
class ToolTip {
  public:
    ToolTip() = default;
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;
    ~ToolTip();

    HWND handle() const { return window_; }
    bool exists() const { return window_ != nullptr && IsWindow(window_); }
    // Creates the control for owner, inactive. Does nothing when it exists already.
    void create(HWND owner);
    void destroy();
    int toolCount() const;
    void addTool(UINT toolId, const RECT& rect, const std::wstring& text);
    void setToolText(UINT toolId, const std::wstring& text);
    std::wstring toolText(UINT toolId) const;
    void activate(bool active);
    void setMaxTipWidth(int width);
    void relayEvent(const MSG& message);

  private:
    TOOLINFOW toolInfo(UINT toolId) const;

    HWND window_ = nullptr;
    HWND owner_ = nullptr;
};
