/*
 * Progress bar built on the common control that mirrors the range, step and position it is sent,
 * and paints the done fraction itself, tiled with a bitmap resource, once one is loaded. Each
 * setter sends a message, and the handler for that message updates the mirrored field and then
 * passes the same or a translated message to the standard control's procedure. With a picture,
 * erasing fills the whole client area with the parent's brush, and painting composes tiles in an
 * off-screen bitmap before a single copy to the window. The picture and its palette are GDI
 * objects owned here, freed when replaced and on destruction.
 */
#include "ProgressIndicator.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

ProgressIndicator::~ProgressIndicator() {
    // Frees the picture and palette that setPicture created.
    releasePicture();
}

const MessageMap<ProgressIndicator>& ProgressIndicator::messageMap() {
    using Map = MessageMap<ProgressIndicator>;
    static const Map map{
        Map::message(WM_PAINT, &ProgressIndicator::onPaint),
        Map::message(WM_ERASEBKGND, &ProgressIndicator::onEraseBackground),
        Map::message(kSetRange, &ProgressIndicator::onSetRange),
        Map::message(PBM_SETSTEP, &ProgressIndicator::onSetStep),
        Map::message(PBM_SETPOS, &ProgressIndicator::onSetPosition),
        Map::message(PBM_STEPIT, &ProgressIndicator::onStep),
    };
    return map;
}

bool ProgressIndicator::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Window::dispatch(message, result);
}

int ProgressIndicator::spanOf(int lower, int upper) {
    // An empty range gives 1, so percentDone never divides by zero.
    const int span = std::abs(upper - lower);
    return span == 0 ? 1 : span;
}

int ProgressIndicator::clamped(int position, int lower, int upper) {
    // The lower end is checked first, so when lower is above upper the result is always upper.
    if (position < lower) {
        position = lower;
    }
    if (position > upper) {
        position = upper;
    }
    return position;
}

int ProgressIndicator::stepped(int position, int step, int lower, int upper) {
    position += step;
    // Example with the range 0..100: position 95 and step 10 give 105, which wraps to 105 + (0 -
    // 100) = 5.
    if (position > upper) {
        position += lower - upper;
    }
    return position;
}

int ProgressIndicator::percentDone(int lower, int position, int span) {
    // |lower| is added to the position before scaling by 100 / span: the range 0..100 at position
    // 50 gives 50 * 1.0 = 50, and the cast truncates.
    return static_cast<int>((std::abs(lower) + position) * (100.0 / span));
}

RECT ProgressIndicator::pictureRect(const RECT& client, int lower, int position, int span) {
    // One hundredth as a float, as the bar has always computed it: 0.0099999998 makes a
    // full bar end one pixel short of the edge.
    constexpr float kHundredth = 0.01f;
    RECT rect = client;
    // Example, a client 200 pixels wide at 50 percent: 200 * 0.0099999998 * 50 = 99.999998
    // truncates to 99, so the inset block runs from 1 to 98; at 100 percent the fill is 199.
    const int percent = percentDone(lower, position, span);
    const int filled = rect.left + static_cast<int>((rect.right - rect.left) *
                                                    static_cast<double>(kHundredth) * percent);
    // A fill past the right edge is held one pixel inside it.
    rect.right = filled > rect.right ? rect.right - 1 : filled;
    // At 0 percent filled equals client.left, so after this inset right lies two pixels left of
    // left, the empty block that paintPicture skips.
    InflateRect(&rect, -1, -1);
    return rect;
}

bool ProgressIndicator::create(const RECT& rect, HWND parent, int id) {
    // PBS_SMOOTH gives the standard bar a continuous fill, which is what shows while no picture is
    // loaded.
    return Window::create(PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, rect, parent,
                          id);
}

LRESULT ProgressIndicator::setRange(int lower, int upper) {
    // Both ints travel whole in wParam and lParam of kSetRange, and onSetRange unpacks them in the
    // window's thread.
    return SendMessageW(handle(), kSetRange, static_cast<WPARAM>(lower),
                        static_cast<LPARAM>(upper));
}

void ProgressIndicator::setStep(int step) {
    SendMessageW(handle(), PBM_SETSTEP, static_cast<WPARAM>(step), 0);
}

void ProgressIndicator::setPosition(int position) {
    SendMessageW(handle(), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void ProgressIndicator::step() {
    SendMessageW(handle(), PBM_STEPIT, 0, 0);
}

LRESULT ProgressIndicator::onSetRange(const Message& message) {
    lower_ = static_cast<int>(message.wParam);
    upper_ = static_cast<int>(message.lParam);
    span_ = spanOf(lower_, upper_);
    // The mirrored fields keep the full ints, while the standard control receives both ends packed
    // into lParam as 16-bit halves; its reply, the previous range, is returned.
    return defaultProcedure(Message{message.window, PBM_SETRANGE, 0, MAKELPARAM(lower_, upper_)});
}

LRESULT ProgressIndicator::onSetStep(const Message& message) {
    step_ = static_cast<int>(message.wParam);
    return defaultProcedure(message);
}

LRESULT ProgressIndicator::onSetPosition(const Message& message) {
    // The clamped value, not the requested one, is forwarded, so the standard bar and position_
    // hold the same position.
    position_ = clamped(static_cast<int>(message.wParam), lower_, upper_);
    return defaultProcedure(Message{message.window, PBM_SETPOS, static_cast<WPARAM>(position_), 0});
}

LRESULT ProgressIndicator::onStep(const Message& message) {
    // The mirrored position moves by stepped; the standard procedure then steps its own position
    // with its own copy of the step.
    position_ = stepped(position_, step_, lower_, upper_);
    return defaultProcedure(message);
}

void ProgressIndicator::releasePicture() {
    if (picture_ != nullptr) {
        DeleteObject(picture_);
        picture_ = nullptr;
    }
    if (palette_ != nullptr) {
        DeleteObject(palette_);
        palette_ = nullptr;
    }
}

bool ProgressIndicator::setPicture(int resourceId, bool redraw) {
    // Old handles go first, so a failed load or resourceId 0 leaves no picture and the standard
    // bar paints.
    releasePicture();
    bool loaded = true;
    if (resourceId != 0) {
        picture_ =
            static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        loaded = picture_ != nullptr;
    }
    if (picture_ != nullptr) {
        DIBSECTION section{};
        GetObjectW(picture_, sizeof section, &section);
        const BITMAPINFOHEADER& header = section.dsBmih;
        // Entries in the colour table: biClrUsed when set, otherwise 2^biBitCount; 32-bit pictures
        // get 257 only so that the count exceeds 256. Example: 8 bits gives 256 and a palette
        // built from the table, 24 bits gives 16777216 and the halftone palette.
        const int colours = header.biClrUsed != 0
                                ? static_cast<int>(header.biClrUsed)
                                : (header.biBitCount < 32 ? 1 << header.biBitCount : 257);
        if (colours <= 256) {
            std::vector<RGBQUAD> table(static_cast<std::size_t>(colours));
            HDC screen = GetDC(nullptr);
            // A DIB section's colour table is read through a memory DC with the bitmap selected,
            // and the old object goes back in before the DC is deleted.
            HDC memory = CreateCompatibleDC(screen);
            HGDIOBJ previous = SelectObject(memory, picture_);
            const UINT read = GetDIBColorTable(memory, 0, static_cast<UINT>(colours), table.data());
            SelectObject(memory, previous);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
            std::vector<BYTE> storage(sizeof(LOGPALETTE) +
                                      sizeof(PALETTEENTRY) * static_cast<std::size_t>(colours));
            auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
            logical->palVersion = 0x300;
            // Only the entries actually read go into the palette, which may be fewer than the
            // table was sized for.
            logical->palNumEntries = static_cast<WORD>(read);
            for (UINT k = 0; k < read; ++k) {
                logical->palPalEntry[k] =
                    PALETTEENTRY{table[k].rgbRed, table[k].rgbGreen, table[k].rgbBlue, 0};
            }
            palette_ = CreatePalette(logical);
        } else {
            HDC screen = GetDC(nullptr);
            palette_ = CreateHalftonePalette(screen);
            ReleaseDC(nullptr, screen);
        }
        pictureWidth_ = header.biWidth;
        // A negative height marks a top-down DIB; the tile height is its absolute value.
        pictureHeight_ = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    }
    if (redraw) {
        // With erasing, so the background fill clears whatever a longer bar left.
        InvalidateRect(handle(), nullptr, TRUE);
    }
    return loaded;
}

// The standard bar paints its whole face itself and erases nothing. Over the picture, the
// part beyond the done fraction shows the window's background, as the parent colours it,
// or a shorter bar would leave the longer one's pixels behind.
LRESULT ProgressIndicator::onEraseBackground(const Message& message) {
    // Without a picture the standard control erases as before.
    if (picture_ == nullptr) {
        return defaultProcedure(message);
    }
    HDC dc = reinterpret_cast<HDC>(message.wParam);
    // The parent is asked for the brush it gives static controls, with this control's DC and
    // handle, so the part beyond the done fraction matches the parent's background; a null reply
    // falls back to the button-face brush.
    auto brush =
        reinterpret_cast<HBRUSH>(SendMessageW(GetParent(handle()), WM_CTLCOLORSTATIC,
                                              message.wParam, reinterpret_cast<LPARAM>(handle())));
    if (brush == nullptr) {
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    const RECT client = clientRect();
    FillRect(dc, &client, brush);
    // Nonzero tells the system the background is erased.
    return TRUE;
}

LRESULT ProgressIndicator::onPaint(const Message& message) {
    // Zero picture sizes would divide by zero in paintPicture's tile counts.
    if (picture_ == nullptr || pictureWidth_ <= 0 || pictureHeight_ <= 0) {
        return defaultProcedure(message);
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    paintPicture(dc);
    EndPaint(handle(), &paint);
    return 0;
}

void ProgressIndicator::paintPicture(HDC dc) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ sourcePrevious = SelectObject(source, picture_);
    const RECT client = clientRect();
    HDC composed = CreateCompatibleDC(dc);
    // Compatible with the picture's context: the picture's own format, colour table included.
    HBITMAP composedBitmap =
        CreateCompatibleBitmap(source, client.right - client.left, client.bottom - client.top);
    HGDIOBJ composedPrevious = SelectObject(composed, composedBitmap);

    const RECT rect = pictureRect(client, lower_, position_, span_);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The tiles start at the composed bitmap's origin, not at the rectangle's corner.
    const int columns = width > 0 ? (width + pictureWidth_ - 1) / pictureWidth_ : 0;
    const int rows = height > 0 ? (height + pictureHeight_ - 1) / pictureHeight_ : 0;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            BitBlt(composed, i * pictureWidth_, j * pictureHeight_, pictureWidth_, pictureHeight_,
                   source, 0, 0, SRCCOPY);
        }
    }
    HPALETTE previousPalette = nullptr;
    // The picture's palette is selected and realized only on palette devices, and the previous one
    // is put back after the copy.
    if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0 && palette_ != nullptr) {
        previousPalette = SelectPalette(dc, palette_, FALSE);
        RealizePalette(dc);
    }
    if (width > 0 && height > 0) {
        // A single copy of the composed block to the window, at (2, 2) in client coordinates.
        BitBlt(dc, 2, 2, width, height, composed, 0, 0, SRCCOPY);
    }
    if (previousPalette != nullptr) {
        SelectPalette(dc, previousPalette, FALSE);
    }
    // Each object is selected out before its bitmap or DC is deleted.
    SelectObject(composed, composedPrevious);
    DeleteObject(composedBitmap);
    DeleteDC(composed);
    SelectObject(source, sourcePrevious);
    DeleteDC(source);
}
