#pragma once

#include <windows.h>

#include <optional>

#include "engine/Raster.h"

// What the screen shows, read back as 0x00RRGGBB pixels, top row first.
namespace ScreenPixels {
Raster capture(const RECT& screenRect);
// The client area of a window, as it is on the screen now.
Raster captureClient(HWND window);
// Where the icon's opaque pixels appear, exactly, inside area of picture; nullopt when
// nowhere. Half-transparent edge pixels depend on the background and are not compared.
std::optional<POINT> findIcon(const Raster& picture, HICON icon);
}  // namespace ScreenPixels
