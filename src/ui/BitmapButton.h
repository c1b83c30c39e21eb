#pragma once

#include <string>

#include "framework/Button.h"
#include "framework/MessageMap.h"
#include "framework/ToolTip.h"

// The program's flat push button: its icon and text are drawn over a snapshot of the
// parent's pixels under it, with a hover look (icon and text colour) while the pointer is
// over it or it is pressed, a one-pixel shift while pressed, greyed when disabled. A text
// too wide for it is drawn narrower, and what still does not fit is cut at its end. It has
// its own tooltip and can take the right mouse button as a click (rightClicked is true
// while the parent handles such a click). While it has the keyboard focus, and the window
// shows keyboard cues (once a key has moved the focus), a dotted frame says so.
class BitmapButton : public Button {
  public:
    BitmapButton() = default;
    ~BitmapButton() override;

    // Written and read directly by the owner.
    bool rightClickEnabled = false;
    bool rightClicked = false;
    // Like a toolbar's button: a click with the mouse leaves the keyboard focus where it
    // was, so that a key pressed next does not fire the button again unseen.
    bool givesFocusBack = false;

    // A normal icon id of 0 makes the hover icon serve for both states.
    void setIcons(int hoverIconId, int normalIconId);
    void setShowText(bool show);
    void setTextColour(COLORREF colour, bool repaint);
    void setHoverTextColour(COLORREF colour, bool repaint);
    void setTooltipText(const std::wstring& text, bool activate);
    void setTooltip(int stringId, bool activate);
    void ensureTooltip();

    bool mouseOver() const { return mouseOver_; }
    const ToolTip& tooltip() const { return tooltip_; }

    bool preTranslateMessage(MSG& message) override;
    bool dispatch(const Message& message, LRESULT& result) override;
    LRESULT defaultProcedure(const Message& message) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;

  protected:
    void beforeAttach(HWND window) override;

  private:
    static const MessageMap<BitmapButton>& messageMap();
    LRESULT onMouseMove(const Message& message);
    LRESULT onKillFocus(const Message& message);
    LRESULT onCaptureChanged(const Message& message);
    LRESULT onLeftButton(const Message& message);
    LRESULT onLeftDoubleClick(const Message& message);
    LRESULT onRightButtonDown(const Message& message);
    LRESULT onRightButtonUp(const Message& message);

    void draw(HDC dc, const RECT& rect, UINT state);
    static RECT measureText(HDC dc, const std::wstring& text, const RECT& place);
    // The button's font with narrower letters, narrow enough for the text to fit the place
    // if that stays readable, else as narrow as readable; nullptr when none can be made.
    static HFONT narrowerFont(HDC dc, HFONT font, const std::wstring& text, const RECT& place);
    void drawBackground(HDC dc, const RECT& rect);
    void releaseBackground();

    bool showText_ = true;
    bool mouseOver_ = false;
    ToolTip tooltip_;
    HICON hoverIcon_ = nullptr;
    HICON normalIcon_ = nullptr;
    unsigned char iconHeight_ = 0;
    unsigned char iconWidth_ = 0;
    // The window that had the focus when the left button went down on this one.
    HWND focusBeforePress_ = nullptr;
    HDC backgroundDc_ = nullptr;
    HBITMAP backgroundBitmap_ = nullptr;
    HGDIOBJ backgroundPrevious_ = nullptr;
    COLORREF textColour_ = RGB(255, 255, 255);
    COLORREF hoverTextColour_ = RGB(100, 100, 255);
};
