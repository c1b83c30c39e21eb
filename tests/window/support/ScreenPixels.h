#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "Wait.h"
#include "engine/Raster.h"

// What the screen shows, read back as 0x00RRGGBB pixels, top row first.
namespace ScreenPixels {
Raster capture(const RECT& screenRect);
// The client area of a window, as it is on the screen now.
Raster captureClient(HWND window);
// Captures the window's client area until accepted says yes or the time is up; returns the
// last capture either way, for the caller to check and show.
Raster waitForClient(HWND window, const std::function<bool(const Raster&)>& accepted,
                     DWORD timeoutMs = kPatience);
// The same for a rectangle of the screen.
Raster waitForCapture(const RECT& screenRect, const std::function<bool(const Raster&)>& accepted,
                      DWORD timeoutMs = kPatience);
// How a capture differs from the expected picture, for a failure message.
std::string describeDifference(const Raster& shown, const Raster& expected);
// Where the icon's opaque pixels appear, exactly, inside area of picture; nullopt when
// nowhere. Half-transparent edge pixels depend on the background and are not compared.
std::optional<POINT> findIcon(const Raster& picture, HICON icon);
}  // namespace ScreenPixels
