#include "BlockGlyph.h"

using namespace shapes;

// Paints one block in three layers. A diagonal gradient body forms the bevel, a solid face is
// inset by the bevel, and a white gloss ellipse is clipped to the face. At size 10.5 the corner
// radius is 2.1 and the bevel 1.575; below size about 6.7 the bevel stays at its 1-pixel minimum.
void BlockGlyph::draw(Canvas& canvas, float left, float top, float size, Rgba colour) {
    const float right = left + size;
    const float bottom = top + size;
    const float corner = size * 0.2f;
    const float bevel = std::max(1.0f, size * 0.15f);
    const Shape body = roundedBox(left, top, right, bottom, corner);
    const Shape face =
        roundedBox(left + bevel, top + bevel, right - bevel, bottom - bevel, corner * 0.55f);
    canvas.fill(body, paints::diagonal({left, top}, lighter(colour, 0.55f), {right, bottom},
                                       darker(colour, 0.45f)));
    canvas.fill(face, paints::solid(colour));
    canvas.fill(intersect(face, ellipse({left + size * 0.42f, top + size * 0.22f}, size * 0.4f,
                                        size * 0.26f)),
                paints::solid({1, 1, 1, 0.3f}));
}
