#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Canvas.h"

// A picture of palette indices, for 8-bit bitmaps.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue; at most 256
    std::vector<std::uint8_t> indices;                 // row by row from the top
};

// Windows bitmap files: bottom-up rows, each padded to a multiple of four bytes.
class BmpFile {
  public:
    // 24 bits per pixel; the canvas is laid over black, so any transparency turns dark.
    static std::vector<std::uint8_t> trueColour(const Canvas& canvas);
    // 8 bits per pixel with a full 256-entry colour table.
    static std::vector<std::uint8_t> paletted(const IndexedPicture& picture);
};
