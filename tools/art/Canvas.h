#pragma once

#include <vector>

#include "Colour.h"
#include "Shapes.h"

// A picture being drawn: RGBA pixels, y growing downwards, pixel (x, y) covering the unit
// square whose centre is (x + 0.5, y + 0.5).
class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    const Rgba& at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Rgba colour) { pixels_[index(x, y)] = colour; }

    // Lays colour over the pixel with the given share of its alpha.
    void blend(int x, int y, Rgba colour, float coverage = 1);
    // Fills a shape, anti-aliased along its edge.
    void fill(const Shape& shape, const Paint& paint, float opacity = 1);
    // A soft halo around a shape, fading out over radius pixels.
    void glow(const Shape& shape, Rgba colour, float radius, float strength);
    // Lays another canvas over this one at (x, y), each of its pixels blown up to a
    // scale x scale block.
    void draw(const Canvas& source, int x, int y, int scale = 1);

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};
