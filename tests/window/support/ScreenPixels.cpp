/*
 * Copies screen areas into Raster pictures, searches them for icons and compares them. capture
 * blits a screen rectangle into a top-down 32-bit DIB section. captureClient and the two waiting
 * functions build on it, retrying until a predicate accepts the picture. findIcon looks for an
 * icon's opaque pixels at every position of a picture. describeDifference turns two pictures into
 * a message for a failed check. Colours are compared as 0x00RRGGBB, with the top byte always
 * cleared.
 */
#include "ScreenPixels.h"

#include <cstdio>
#include <vector>

#include "Wait.h"

namespace ScreenPixels {

Raster capture(const RECT& screenRect) {
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    Raster picture(width, height);
    // An empty or inverted rectangle gives a picture of that size without touching the screen.
    if (width <= 0 || height <= 0) {
        return picture;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so its row y is screen row screenRect.top + y.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY);
    // GDI may batch the copy; flushing makes sure bits hold the pixels before they are read.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, source[y * width + x] & 0x00FFFFFF);
        }
    }
    // The old bitmap is selected back before the DC and the section are deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);
    ReleaseDC(nullptr, screen);
    return picture;
}

std::optional<POINT> findIcon(const Raster& picture, HICON icon) {
    ICONINFO info{};
    // An icon with no colour bitmap (mask only) is not searched for.
    if (icon == nullptr || !GetIconInfo(icon, &info) || info.hbmColor == nullptr) {
        return std::nullopt;
    }
    BITMAP description{};
    GetObjectW(info.hbmColor, sizeof description, &description);
    const int width = description.bmWidth;
    const int height = description.bmHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    BITMAPINFO bitmapInfo{};
    bitmapInfo.bmiHeader.biSize = sizeof bitmapInfo.bmiHeader;
    bitmapInfo.bmiHeader.biWidth = width;
    bitmapInfo.bmiHeader.biHeight = -height;
    bitmapInfo.bmiHeader.biPlanes = 1;
    bitmapInfo.bmiHeader.biBitCount = 32;
    bitmapInfo.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(height), pixels.data(), &bitmapInfo,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetIconInfo makes new bitmaps that belong to the caller.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    int opaque = 0;
    for (std::uint32_t pixel : pixels) {
        // Only fully opaque pixels count; a colour bitmap without an alpha channel reads back with
        // alpha 0 everywhere and is not searched for.
        opaque += (pixel >> 24) == 0xFF ? 1 : 0;
    }
    if (opaque == 0) {
        return std::nullopt;
    }
    // The icon may reach past the picture's right or bottom edge (a pressed button shifts
    // it by a pixel and its window clips it): pixels out there are not compared.
    for (int top = 0; top < picture.height(); ++top) {
        for (int left = 0; left < picture.width(); ++left) {
            bool same = true;
            int compared = 0;
            for (int y = 0; y < height && same; ++y) {
                for (int x = 0; x < width && same; ++x) {
                    const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
                    // Partly transparent pixels are skipped as well, since their colour on screen
                    // depends on what lies behind.
                    if ((pixel >> 24) != 0xFF || left + x >= picture.width() ||
                        top + y >= picture.height()) {
                        continue;
                    }
                    ++compared;
                    same = picture.pixel(left + x, top + y) == (pixel & 0x00FFFFFF);
                }
            }
            // Most of the icon must be in view for a match to count.
            if (same && compared * 10 >= opaque * 9) {
                return POINT{left, top};
            }
        }
    }
    return std::nullopt;
}

Raster captureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The RECT's two corners are mapped as two POINTs, turning client coordinates into screen
    // ones.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return capture(client);
}

Raster waitForCapture(const RECT& screenRect, const std::function<bool(const Raster&)>& accepted,
                      DWORD timeoutMs) {
    Raster shown;
    waitUntil(
        [&] {
            shown = capture(screenRect);
            return accepted(shown);
        },
        timeoutMs);
    // The last capture comes back even on timeout, so a failing test can describe what was shown.
    return shown;
}

Raster waitForClient(HWND window, const std::function<bool(const Raster&)>& accepted,
                     DWORD timeoutMs) {
    Raster shown;
    waitUntil(
        [&] {
            shown = captureClient(window);
            return accepted(shown);
        },
        timeoutMs);
    return shown;
}

std::string describeDifference(const Raster& shown, const Raster& expected) {
    // A size mismatch is reported alone, since pixels of different sizes cannot be paired.
    if (shown.width() != expected.width() || shown.height() != expected.height()) {
        return "size " + std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
               " instead of " + std::to_string(expected.width()) + " x " +
               std::to_string(expected.height());
    }
    int differing = 0;
    std::string first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The post-increment is zero only for the first difference, so only that pixel is
            // described while every difference is counted, for example "12 of 400 pixels differ,
            // the first at (3, 7): FF0000 instead of 00FF00".
            if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) {
                char text[80];
                std::snprintf(text, sizeof text, ", the first at (%d, %d): %06X instead of %06X", x,
                              y, static_cast<unsigned>(shown.pixel(x, y)),
                              static_cast<unsigned>(expected.pixel(x, y)));
                first = text;
            }
        }
    }
    return std::to_string(differing) + " of " + std::to_string(shown.width() * shown.height()) +
           " pixels differ" + first;
}

}  // namespace ScreenPixels
