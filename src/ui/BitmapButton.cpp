/*
 * Implements the program's owner-drawn flat button. beforeAttach turns the control into
 * BS_OWNERDRAW, so every paint goes through drawItem. drawItem paints off-screen (except on
 * printers) by calling draw, which layers the cached parent background, the icon, the focus frame
 * and the text. Mouse handlers track hovering with the mouse capture: the first move takes the
 * capture and sets mouseOver_, and a later move that lands elsewhere clears it and releases the
 * capture. Right clicks, when enabled, are replayed as left-button messages with rightClicked set,
 * and a double click becomes a second press.
 */
#include "BitmapButton.h"

#include <algorithm>

#include "framework/Dialog.h"
#include "framework/Resources.h"

// Frees the background snapshot's GDI objects before the tooltip goes.
BitmapButton::~BitmapButton() {
    releaseBackground();
    tooltip_.destroy();
}

const MessageMap<BitmapButton>& BitmapButton::messageMap() {
    using Map = MessageMap<BitmapButton>;
    // A right double click goes to the same handler as a right press, so a quick second right
    // click presses the button again.
    static const Map map{
        Map::message(WM_CAPTURECHANGED, &BitmapButton::onCaptureChanged),
        Map::message(WM_KILLFOCUS, &BitmapButton::onKillFocus),
        Map::message(WM_MOUSEMOVE, &BitmapButton::onMouseMove),
        Map::message(WM_LBUTTONDOWN, &BitmapButton::onLeftButton),
        Map::message(WM_LBUTTONUP, &BitmapButton::onLeftButton),
        Map::message(WM_LBUTTONDBLCLK, &BitmapButton::onLeftDoubleClick),
        Map::message(WM_RBUTTONDOWN, &BitmapButton::onRightButtonDown),
        Map::message(WM_RBUTTONUP, &BitmapButton::onRightButtonUp),
        Map::message(WM_RBUTTONDBLCLK, &BitmapButton::onRightButtonDown),
    };
    return map;
}

bool BitmapButton::dispatch(const Message& message, LRESULT& result) {
    // The map is asked first; Button gets what the map leaves.
    return messageMap().dispatch(*this, message, result) || Button::dispatch(message, result);
}

void BitmapButton::beforeAttach(HWND window) {
    // This runs before attaching, so the control never draws itself in its own style.
    setButtonType(window, BS_OWNERDRAW);
}

LRESULT BitmapButton::defaultProcedure(const Message& message) {
    // An owner-drawn button reports a double click instead of pressing: press it.
    if (message.id == WM_LBUTTONDBLCLK) {
        return Button::defaultProcedure(
            Message{message.window, WM_LBUTTONDOWN, message.wParam, message.lParam});
    }
    return Button::defaultProcedure(message);
}

bool BitmapButton::preTranslateMessage(MSG& message) {
    // The tooltip is made on the first message that passes through. Relaying every message lets it
    // see mouse moves that it would otherwise never receive.
    ensureTooltip();
    tooltip_.relayEvent(message);
    return Button::preTranslateMessage(message);
}

void BitmapButton::setIcons(int hoverIconId, int normalIconId) {
    hoverIcon_ = Resources::loadIcon(hoverIconId);
    normalIcon_ = normalIconId == 0 ? hoverIcon_ : Resources::loadIcon(normalIconId);
    ICONINFO info{};
    if (hoverIcon_ != nullptr && GetIconInfo(hoverIcon_, &info)) {
        // An icon's hot spot is its centre.
        iconWidth_ = static_cast<unsigned char>(info.xHotspot * 2);
        iconHeight_ = static_cast<unsigned char>(info.yHotspot * 2);
        // GetIconInfo hands back copies of the icon's bitmaps, and the caller has to delete them.
        if (info.hbmMask != nullptr) {
            DeleteObject(info.hbmMask);
        }
        if (info.hbmColor != nullptr) {
            DeleteObject(info.hbmColor);
        }
    }
    // RDW_UPDATENOW repaints at once, so the new icons show without waiting for a later paint.
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void BitmapButton::setShowText(bool show) {
    showText_ = show;
    invalidate(true);
}

void BitmapButton::setTextColour(COLORREF colour, bool repaint) {
    // This colour is used while the hover look is off. Passing repaint as false lets a caller set
    // both colours and repaint only once.
    textColour_ = colour;
    if (repaint) {
        invalidate(true);
    }
}

void BitmapButton::setHoverTextColour(COLORREF colour, bool repaint) {
    hoverTextColour_ = colour;
    if (repaint) {
        invalidate(true);
    }
}

void BitmapButton::ensureTooltip() {
    if (!tooltip_.exists()) {
        tooltip_.create(handle());
    }
}

void BitmapButton::setTooltipText(const std::wstring& text, bool activate) {
    // An empty text changes nothing; the tooltip keeps its previous text and activation.
    if (text.empty()) {
        return;
    }
    ensureTooltip();
    // Tool 1 is added only once, covering the client rect as it is at that moment. Later calls
    // just replace its text.
    if (tooltip_.toolCount() == 0) {
        // A line break in the text starts a new line only once a width is set.
        tooltip_.setMaxTipWidth(400);
        tooltip_.addTool(1, clientRect(), text);
    }
    tooltip_.setToolText(1, text);
    tooltip_.activate(activate);
}

void BitmapButton::setTooltip(int stringId, bool activate) {
    // A string id that loads as empty leaves the tooltip untouched.
    const std::wstring text = Resources::loadString(stringId);
    if (!text.empty()) {
        setTooltipText(text, activate);
    }
}

LRESULT BitmapButton::onMouseMove(const Message& message) {
    // The default handling runs first, whatever the outcome below.
    const LRESULT result = defaultProcedure(message);
    const bool leftHeld = (message.keys() & MK_LBUTTON) != 0;
    // A drag that began elsewhere does not light the button when it passes over it.
    if (leftHeld && !mouseOver_) {
        return result;
    }
    // A child window usually has no owner, so its parent serves instead. With neither one, the
    // button never takes the capture.
    HWND owner = GetWindow(handle(), GW_OWNER);
    if (owner == nullptr) {
        owner = GetParent(handle());
    }
    // The capture is only taken while the program has an active window, so an inactive program's
    // buttons stay unlit.
    if (GetCapture() != handle() && GetActiveWindow() != nullptr && owner != nullptr) {
        mouseOver_ = true;
        SetCapture(handle());
        invalidate(true);
        return result;
    }
    // Move points come in client coordinates. Once converted to the screen, a window lying over
    // the button counts as being off it.
    POINT point = message.point();
    ClientToScreen(handle(), &point);
    if (WindowFromPoint(point) == handle()) {
        return result;
    }
    if (mouseOver_) {
        mouseOver_ = false;
        invalidate(true);
    }
    // While the left button is held, the capture stays, so the release still reaches the button as
    // the end of its press.
    if (!leftHeld && GetCapture() == handle()) {
        ReleaseCapture();
    }
    return result;
}

LRESULT BitmapButton::onKillFocus(const Message& message) {
    // Losing the focus, for example to a dialog that a click opened, drops the hover look.
    const LRESULT result = defaultProcedure(message);
    if (mouseOver_) {
        mouseOver_ = false;
        invalidate(true);
    }
    return result;
}

LRESULT BitmapButton::onCaptureChanged(const Message& message) {
    if (mouseOver_) {
        // The hover look stays until the next move over the button takes the capture again.
        if (GetCapture() == handle()) {
            ReleaseCapture();
        }
        invalidate(true);
    }
    return defaultProcedure(message);
}

LRESULT BitmapButton::onLeftButton(const Message& message) {
    if (message.id == WM_LBUTTONDOWN) {
        const HWND focus = GetFocus();
        // Stays null when the button already had the focus, since there is then nothing to give
        // back.
        focusBeforePress_ = focus != handle() ? focus : nullptr;
    }
    const LRESULT result = defaultProcedure(message);
    // This is cleared only after the default handling. A release's click notification, sent during
    // that handling, still sees the value that onRightButtonUp set.
    rightClicked = false;
    // The focus goes back only if the button still holds it (so nothing that took it during the
    // click is overridden) and only if the earlier window still exists, is visible and is enabled.
    if (message.id == WM_LBUTTONUP && givesFocusBack && GetFocus() == handle() &&
        focusBeforePress_ != nullptr && IsWindow(focusBeforePress_) &&
        IsWindowVisible(focusBeforePress_) && IsWindowEnabled(focusBeforePress_)) {
        // After the click has been handled (and any dialog it opened has closed).
        SetFocus(focusBeforePress_);
    }
    if (message.id == WM_LBUTTONUP) {
        // Every release forgets the saved window, whether or not it got the focus back.
        focusBeforePress_ = nullptr;
    }
    return result;
}

LRESULT BitmapButton::onLeftDoubleClick(const Message&) {
    // The double click is pressed again as an ordinary press, with coordinates 0,0.
    SendMessageW(handle(), WM_LBUTTONDOWN, 0, 0);
    return 0;
}

LRESULT BitmapButton::onRightButtonDown(const Message&) {
    // While rightClickEnabled is false, the right button is swallowed and no default handling
    // runs.
    if (rightClickEnabled) {
        rightClicked = true;
        SendMessageW(handle(), WM_LBUTTONDOWN, 0, 0);
    }
    return 0;
}

LRESULT BitmapButton::onRightButtonUp(const Message&) {
    if (rightClickEnabled) {
        // The WM_LBUTTONDOWN sent by onRightButtonDown went through onLeftButton, which cleared
        // rightClicked, so it is set again here. onLeftButton clears it once more only after this
        // release's default handling.
        rightClicked = true;
        // The release sends the parent its click while rightClicked is true.
        SendMessageW(handle(), WM_LBUTTONUP, 0, 0);
    }
    return 0;
}

void BitmapButton::releaseBackground() {
    // It may run more than once; after the first run there is nothing left to free.
    if (backgroundDc_ == nullptr) {
        return;
    }
    // A bitmap selected into a DC cannot be deleted, so the original object is selected back
    // first.
    SelectObject(backgroundDc_, backgroundPrevious_);
    DeleteObject(backgroundBitmap_);
    DeleteDC(backgroundDc_);
    backgroundDc_ = nullptr;
    backgroundBitmap_ = nullptr;
    backgroundPrevious_ = nullptr;
}

void BitmapButton::drawBackground(HDC dc, const RECT& rect) {
    const RECT client = clientRect();
    if (backgroundDc_ == nullptr) {
        // Taken once: the button lies on the parent's pixels as they were at its first paint.
        HWND parent = GetParent(handle());
        HDC parentDc = GetDC(parent);
        backgroundDc_ = CreateCompatibleDC(parentDc);
        // The bitmap takes the client size at the first paint. Later changes of size keep this
        // same snapshot.
        backgroundBitmap_ = CreateCompatibleBitmap(parentDc, client.right, client.bottom);
        backgroundPrevious_ = SelectObject(backgroundDc_, backgroundBitmap_);
        POINT origin{0, 0};
        // The button's client origin is mapped into the parent's client coordinates, which are
        // those of the DC from GetDC. The copy therefore takes exactly the pixels under the
        // button.
        MapWindowPoints(handle(), parent, &origin, 1);
        BitBlt(backgroundDc_, 0, 0, client.right, client.bottom, parentDc, origin.x, origin.y,
               SRCCOPY);
        ReleaseDC(parent, parentDc);
    }
    // The whole snapshot is drawn with its corner at the top-left of rect.
    BitBlt(dc, rect.left, rect.top, client.right, client.bottom, backgroundDc_, 0, 0, SRCCOPY);
}

void BitmapButton::drawItem(const DRAWITEMSTRUCT& item) {
    HDC target = item.hDC;
    // A printer gets the drawing directly, with no memory bitmap.
    if (GetDeviceCaps(target, TECHNOLOGY) == DT_RASPRINTER) {
        draw(target, item.rcItem, item.itemState);
        return;
    }
    RECT clip{};
    // Only the clip box is painted. For example, a clip of (10,5)-(40,25) gives a 30 by 20 bitmap
    // whose origin is moved to (10,5), so draw can keep using the item's own coordinates.
    GetClipBox(target, &clip);
    const int width = clip.right - clip.left;
    const int height = clip.bottom - clip.top;
    // An empty clip box means there is nothing to repaint.
    if (width <= 0 || height <= 0) {
        return;
    }
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetWindowOrgEx(memory, clip.left, clip.top, nullptr);
    draw(memory, item.rcItem, item.itemState);
    BitBlt(target, clip.left, clip.top, width, height, memory, clip.left, clip.top, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void BitmapButton::draw(HDC dc, const RECT& rect, UINT state) {
    const bool pressed = (state & ODS_SELECTED) != 0;
    const bool disabled = (state & ODS_DISABLED) != 0;
    // Pressing the button shows the hover look even when the pointer has left it.
    const bool hoverLook = mouseOver_ || pressed;
    drawBackground(dc, rect);

    // With showText_ false the text is empty, so the icon is centred and no text is drawn.
    const std::wstring text = showText_ ? this->text() : std::wstring();
    RECT textRect = rect;
    if (hoverIcon_ != nullptr) {
        RECT iconRect = rect;
        if (!text.empty()) {
            // With text, the icon sits 3 pixels in from the left and the text starts just past it.
            // Without text, the icon is centred; for example, a width of 80 and an icon of 32 give
            // a left edge 24 pixels in.
            iconRect.left = rect.left + 3;
            textRect.left = rect.left + iconWidth_ + 3;
        } else {
            iconRect.left = rect.left + (rect.right - rect.left - iconWidth_) / 2;
        }
        iconRect.top = rect.top + (rect.bottom - rect.top - iconHeight_) / 2;
        if (pressed) {
            // Icon and text both move one pixel right and down while the button is pressed.
            OffsetRect(&iconRect, 1, 1);
        }
        HICON icon = hoverLook ? hoverIcon_ : normalIcon_;
        if (icon != nullptr) {
            // DSS_DISABLED draws the icon greyed when the button is disabled.
            DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, iconRect.left,
                       iconRect.top, rect.right - iconRect.left, rect.bottom - iconRect.top,
                       DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
        }
    }
    // The frame appears only while the button has the focus, the frame is not suppressed by
    // ODS_NOFOCUSRECT, and the window shows keyboard cues. It is drawn one pixel inside the edge.
    if ((state & ODS_FOCUS) != 0 && (state & ODS_NOFOCUSRECT) == 0 &&
        Dialog::showsKeyboardCues(handle())) {
        RECT focus = rect;
        InflateRect(&focus, -1, -1);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
        DrawFocusRect(dc, &focus);
    }
    if (text.empty()) {
        return;
    }
    if (pressed) {
        OffsetRect(&textRect, 1, 1);
    }
    auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
    // The DC's previous font is restored after the text is drawn.
    HGDIOBJ previousFont = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, hoverLook ? hoverTextColour_ : textColour_);
    SetBkMode(dc, TRANSPARENT);
    const int room = textRect.right - textRect.left;
    RECT measured = measureText(dc, text, textRect);
    HFONT narrowed = nullptr;
    // The text is narrowed only when the button has a font of its own. Any narrowed font is
    // deleted once the original font is selected back.
    if (measured.right - measured.left > room && font != nullptr) {
        narrowed = narrowerFont(dc, font, text, textRect);
        if (narrowed != nullptr) {
            SelectObject(dc, narrowed);
            measured = measureText(dc, text, textRect);
        }
    }
    // Text that still does not fit starts at the left edge: only its end is cut.
    const int dx = std::max<int>(0, (room - (measured.right - measured.left)) / 2);
    // The offset can be negative when the text is taller than its rect; it is then centred over
    // the rect.
    const int dy = ((textRect.bottom - textRect.top) - (measured.bottom - measured.top)) / 2;
    OffsetRect(&measured, dx, dy);
    // With DST_PREFIXTEXT, an ampersand in the text underlines the letter that follows it.
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()),
               static_cast<WPARAM>(text.size()), measured.left, measured.top,
               measured.right - measured.left, measured.bottom - measured.top,
               DST_PREFIXTEXT | (disabled ? DSS_DISABLED : DSS_NORMAL));
    SelectObject(dc, previousFont);
    if (narrowed != nullptr) {
        DeleteObject(narrowed);
    }
}

RECT BitmapButton::measureText(HDC dc, const std::wstring& text, const RECT& place) {
    // DT_CALCRECT keeps the left and top of place and only sets the size of the single line.
    RECT measured = place;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_SINGLELINE);
    return measured;
}

// Tries each average character width from one below the font's own width down to 80% of it, and
// returns the first font in which the text fits. The 80% font is returned even if the text still
// does not fit. For example, a width of 10 tries 9 and then 8, and 8 is returned either way. With
// a width of 1 the loop never runs and the result is nullptr.
HFONT BitmapButton::narrowerFont(HDC dc, HFONT font, const std::wstring& text, const RECT& place) {
    // A text a little too wide for its button (a long record holder's name) is shown in
    // full with its letters drawn narrower, as long as they stay easy to read.
    constexpr int kNarrowestPercent = 80;
    LOGFONTW shape{};
    TEXTMETRICW metrics{};
    // If the font's LOGFONT or the DC's metrics cannot be read, no font is made.
    if (GetObjectW(font, sizeof shape, &shape) == 0 || !GetTextMetricsW(dc, &metrics)) {
        return nullptr;
    }
    const int room = place.right - place.left;
    const int normal = metrics.tmAveCharWidth;
    const int narrowest = std::max(1, normal * kNarrowestPercent / 100);
    for (int width = normal - 1; width >= narrowest; --width) {
        // Only the width changes; height, weight and face stay as in the button's font.
        shape.lfWidth = width;
        HFONT candidate = CreateFontIndirectW(&shape);
        if (candidate == nullptr) {
            return nullptr;
        }
        HGDIOBJ previous = SelectObject(dc, candidate);
        const RECT measured = measureText(dc, text, place);
        // The candidate is deselected before it may be deleted below.
        SelectObject(dc, previous);
        if (measured.right - measured.left <= room || width == narrowest) {
            return candidate;
        }
        DeleteObject(candidate);
    }
    return nullptr;
}
