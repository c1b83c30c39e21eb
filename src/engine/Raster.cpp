/*
 * Keeps a picture as one row-major pixel vector and copies rectangular blocks between pictures or
 * within one. Both kinds of copy first pass the block through clip, which trims it to both
 * pictures. copyFrom then copies it row by row. A copy within the same picture goes to moveBlock,
 * which orders its rows so no source row is overwritten before it is read.
 */
#include "Raster.h"

#include <algorithm>
#include <cstring>

// Negative sizes become 0, which leaves an empty pixel vector.
Raster::Raster(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

bool Raster::clip(int sourceWidth, int sourceHeight, int& sx, int& sy, int& w, int& h, int& dx,
                  int& dy) const {
    // Trim the block so that it lies inside both the source and this picture.
    auto trimStart = [&](int& s, int& d, int& size) {
        // Example: sx = -3, dx = 2, w = 10 gives a cut of 3, so sx becomes 0, dx becomes 5 and w
        // becomes 7.
        int cut = std::max({0, -s, -d});
        s += cut;
        d += cut;
        size -= cut;
    };
    trimStart(sx, dx, w);
    trimStart(sy, dy, h);
    w = std::min({w, sourceWidth - sx, width_ - dx});
    h = std::min({h, sourceHeight - sy, height_ - dy});
    return w > 0 && h > 0;
}

void Raster::copyFrom(const Raster& source, int sx, int sy, int w, int h, int dx, int dy) {
    // memcpy on overlapping memory is undefined, so a copy within one picture goes to moveBlock.
    if (&source == this) {
        moveBlock(sx, sy, w, h, dx, dy);
        return;
    }
    if (!clip(source.width_, source.height_, sx, sy, w, h, dx, dy)) {
        return;
    }
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels_[index(dx, dy + row)], &source.pixels_[source.index(sx, sy + row)],
                    static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

void Raster::moveBlock(int sx, int sy, int w, int h, int dx, int dy) {
    if (!clip(width_, height_, sx, sy, w, h, dx, dy)) {
        return;
    }
    // Walking the rows away from the target keeps unread source rows intact; memmove
    // takes care of overlap within a row.
    auto moveRow = [&](int row) {
        std::memmove(&pixels_[index(dx, dy + row)], &pixels_[index(sx, sy + row)],
                     static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    };
    // Moving down, for example from sy 0 to dy 1, copying the top row first would overwrite row 1
    // before it is read.
    if (dy > sy) {
        for (int row = h - 1; row >= 0; --row) {
            moveRow(row);
        }
    } else {
        for (int row = 0; row < h; ++row) {
            moveRow(row);
        }
    }
}
