#pragma once

#include <cstdint>
#include <vector>

// A picture of 32-bit pixels (0x00RRGGBB), stored row by row from the top, so that a
// Windows top-down 32-bit DIB can show it as it is.
class Raster {
  public:
    Raster() = default;
    Raster(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, std::uint32_t value) { pixels_[index(x, y)] = value; }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* data() { return pixels_.data(); }

    // Copies a w x h block of source at (sx, sy) to (dx, dy); parts outside either
    // picture are left out.
    void copyFrom(const Raster& source, int sx, int sy, int w, int h, int dx, int dy);
    // The same within this picture: behaves as if the whole block were read before any
    // pixel of the target is written, however the two overlap.
    void moveBlock(int sx, int sy, int w, int h, int dx, int dy);

    friend bool operator==(const Raster&, const Raster&) = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    bool clip(int sourceWidth, int sourceHeight, int& sx, int& sy, int& w, int& h, int& dx,
              int& dy) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};
