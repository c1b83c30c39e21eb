#pragma once

#include <windows.h>

#include <string>

// Resources of the program's own module.
namespace Resources {
// Empty when the string table has no such entry.
std::wstring loadString(int id);
HICON loadIcon(int id);
// Loaded as a device-independent section, so the pixels come out as they were drawn.
HBITMAP loadBitmap(int id);
}  // namespace Resources
