#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

// Windows icon files: one image per canvas, 32-bit colour with alpha plus the 1-bit mask
// that older drawing code still reads.
class IconFile {
  public:
    static std::vector<std::uint8_t> encode(const std::vector<Canvas>& images);
};
