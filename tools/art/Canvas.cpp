/*
 * Implements a floating-point RGBA canvas. Every drawing operation ends in blend, which composites
 * a colour over one pixel with a coverage weight and ignores pixels outside the canvas. fill and
 * glow sample the shape's value at each pixel centre; draw copies another canvas scaled up by a
 * whole factor.
 */
#include "Canvas.h"

#include <cmath>

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Rgba& target = pixels_[index(x, y)];
    // Zero or negative coverage leaves the pixel untouched, which also keeps the division below
    // from dividing by zero.
    const float sourceAlpha = clamp01(colour.a * coverage);
    if (sourceAlpha <= 0) {
        return;
    }
    // A non-premultiplied "over": on a fully transparent pixel keep is 0, so the result is exactly
    // the source colour at sourceAlpha.
    const float keep = target.a * (1 - sourceAlpha);
    const float alpha = sourceAlpha + keep;
    target.r = (colour.r * sourceAlpha + target.r * keep) / alpha;
    target.g = (colour.g * sourceAlpha + target.g * keep) / alpha;
    target.b = (colour.b * sourceAlpha + target.b * keep) / alpha;
    target.a = alpha;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Point centre{x + 0.5f, y + 0.5f};
            // A shape value of -0.5 or less gives full coverage, 0 gives half, and 0.5 or more
            // gives none, which smooths edges over one pixel.
            const float coverage = clamp01(0.5f - shape(centre));
            if (coverage > 0) {
                blend(x, y, paint(centre), coverage * opacity);
            }
        }
    }
}

void Canvas::glow(const Shape& shape, Rgba colour, float radius, float strength) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Inside the shape the distance counts as 0, so the glow there is at full strength.
            const float distance = std::max(0.0f, shape({x + 0.5f, y + 0.5f}));
            // Quadratic falloff: at radius 5.5 and distance 2.75, fade is 0.5 and the applied
            // strength is a quarter.
            const float fade = 1 - clamp01(distance / radius);
            if (fade > 0) {
                blend(x, y, colour, strength * fade * fade);
            }
        }
    }
}

void Canvas::draw(const Canvas& source, int x, int y, int scale) {
    for (int sy = 0; sy < source.height(); ++sy) {
        for (int sx = 0; sx < source.width(); ++sx) {
            const Rgba& colour = source.at(sx, sy);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    // Each source pixel becomes a scale × scale square; squares falling outside
                    // this canvas are dropped by blend.
                    blend(x + sx * scale + dx, y + sy * scale + dy, colour);
                }
            }
        }
    }
}
