#pragma once

#include "framework/MessageMap.h"
#include "framework/Window.h"

// The one-line field in which a new record holder types a name. It draws a flat frame of
// its own: at rest it melts into the dialog's background, while the mouse is over it a
// one-pixel ring marks it. Moving the mouse over it gives it the keyboard focus, and a
// 10 ms timer, running only while the mouse is over it, notices when the mouse has left.
class NameEdit : public Window {
  public:
    // A record holds 36 bytes of name and a terminating 0; the dialog stores 35 characters.
    static constexpr int kMaxLength = 35;

    bool dispatch(const Message& message, LRESULT& result) override;

    bool hovered() const { return hovered_; }
    COLORREF highlightColour() const { return highlight_; }
    COLORREF shadowColour() const { return shadow_; }
    COLORREF faceColour() const { return face_; }

  protected:
    void beforeAttach(HWND window) override;

  private:
    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr UINT kHoverPeriodMs = 10;

    static const MessageMap<NameEdit>& messageMap();
    LRESULT onMouseMove(const Message& message);
    LRESULT onTimer(const Message& message);
    LRESULT onPaint(const Message& message);
    LRESULT onSysColourChange(const Message& message);

    void drawFrame(bool hover);

    COLORREF highlight_ = RGB(100, 100, 255);
    COLORREF shadow_ = RGB(100, 100, 255);
    COLORREF face_ = RGB(0, 0, 0);
    bool hovered_ = false;
};
