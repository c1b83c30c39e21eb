/*
 * Single-line edit field that paints its own flat frame into its parent's device context, around
 * its client area. A mouse move takes the focus and restarts a 10 ms timer. Each tick compares the
 * cursor with the window rectangle: while the cursor is inside, the hovered frame is drawn; once
 * it is outside, the timer is killed and the resting frame drawn. Each WM_PAINT redraws the
 * resting frame after the edit's own painting. The three colours keep their fixed starting values
 * until a WM_SYSCOLORCHANGE replaces them with the system's button colours.
 */
#include "NameEdit.h"

namespace {
// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour; the DC
// keeps that background colour afterwards.
void fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// One-pixel lines along the rectangle's edges: top and left in one colour, bottom and
// right in the other.
void frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left lines stop one pixel short of their far ends, so the bottom-right colour
    // owns both the top-right and the bottom-left corner pixels.
    fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void grow(RECT& rect, int by) {
    InflateRect(&rect, by, by);
}
}  // namespace

const MessageMap<NameEdit>& NameEdit::messageMap() {
    using Map = MessageMap<NameEdit>;
    static const Map map{
        Map::message(WM_MOUSEMOVE, &NameEdit::onMouseMove),
        Map::message(WM_TIMER, &NameEdit::onTimer),
        Map::message(WM_PAINT, &NameEdit::onPaint),
        Map::message(WM_SYSCOLORCHANGE, &NameEdit::onSysColourChange),
    };
    return map;
}

bool NameEdit::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Window::dispatch(message, result);
}

void NameEdit::beforeAttach(HWND window) {
    // Caps typing at kMaxLength characters, the same length commitName cuts the text to.
    SendMessageW(window, EM_SETLIMITTEXT, kMaxLength, 0);
}

LRESULT NameEdit::onMouseMove(const Message& message) {
    SetFocus(handle());
    // Setting it again restarts it.
    SetTimer(handle(), kHoverTimer, kHoverPeriodMs, nullptr);
    return defaultProcedure(message);
}

LRESULT NameEdit::onTimer(const Message& message) {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    GetWindowRect(handle(), &window);
    // Both are in screen coordinates, and the whole window rectangle, border included, counts as
    // over the field.
    if (PtInRect(&window, cursor)) {
        drawFrame(true);
        return defaultProcedure(message);
    }
    // The mouse has left, so the timer stays stopped until the next WM_MOUSEMOVE starts it again.
    KillTimer(handle(), kHoverTimer);
    drawFrame(false);
    return 0;
}

LRESULT NameEdit::onPaint(const Message& message) {
    const LRESULT result = defaultProcedure(message);
    // Drawn at rest after the edit's own painting; a field under the mouse gets its ring back at
    // the next timer tick, at most 10 ms later.
    drawFrame(false);
    return result;
}

LRESULT NameEdit::onSysColourChange(const Message& message) {
    const LRESULT result = defaultProcedure(message);
    highlight_ = GetSysColor(COLOR_BTNHIGHLIGHT);
    shadow_ = GetSysColor(COLOR_BTNSHADOW);
    face_ = GetSysColor(COLOR_BTNFACE);
    return result;
}

void NameEdit::drawFrame(bool hover) {
    hovered_ = hover;
    HWND parent = GetParent(handle());
    if (parent == nullptr) {
        return;
    }
    // The rings lie over the field's border and the dialog around it, out of reach of the
    // field's own context: draw through the parent's, in the parent's coordinates.
    RECT rect = clientRect();
    MapWindowPoints(handle(), parent, reinterpret_cast<POINT*>(&rect), 2);
    HDC dc = GetDC(parent);
    const bool enabled = IsWindowEnabled(handle()) != FALSE;
    // The innermost ring lies on the client rectangle itself: sunken shadow and highlight while
    // hovered, face colour at rest.
    const COLORREF topLeft = hover ? shadow_ : face_;
    const COLORREF bottomRight = hover ? highlight_ : face_;
    frame3d(dc, rect, topLeft, bottomRight);
    grow(rect, 1);
    // One pixel out, the border ring is the face colour for an enabled field and the highlight for
    // a disabled one; three face rings then reach four pixels beyond the client rectangle.
    const COLORREF border = enabled ? face_ : highlight_;
    frame3d(dc, rect, border, border);
    for (int ring = 0; ring < 3; ++ring) {
        grow(rect, 1);
        frame3d(dc, rect, face_, face_);
    }
    // Back on the client rectangle, an enabled field under the mouse has its inner ring painted
    // over in face colour, and the sunken ring is drawn one pixel further out, over the border
    // ring.
    grow(rect, -4);
    if (enabled && hover) {
        frame3d(dc, rect, face_, face_);
        grow(rect, 1);
        frame3d(dc, rect, shadow_, highlight_);
    }
    ReleaseDC(parent, dc);
}
