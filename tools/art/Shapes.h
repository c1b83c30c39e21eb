#pragma once

#include <functional>
#include <vector>

#include "Colour.h"

struct Point {
    float x = 0;
    float y = 0;
};

// A shape is its signed distance in pixels: negative inside, positive outside. Distances
// give anti-aliased edges, glows and outlines from one description.
using Shape = std::function<float(Point)>;
// The colour of a shape at a point, for gradients.
using Paint = std::function<Rgba(Point)>;

namespace shapes {

Shape circle(Point centre, float radius);
Shape ellipse(Point centre, float radiusX, float radiusY);
Shape roundedBox(float left, float top, float right, float bottom, float radius);
// A stroke from a to b with round ends.
Shape capsule(Point a, Point b, float halfWidth);
Shape polygon(std::vector<Point> corners);
// A stroke along a circle from one angle to another, counter-clockwise, in degrees
// measured as on paper (0 to the right, 90 up), with round ends.
Shape arc(Point centre, float radius, float halfWidth, float fromDegrees, float toDegrees);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape from, Shape cut);
Shape grow(Shape shape, float by);
// The band of the given width just inside the shape's edge.
Shape rim(Shape shape, float width);

}  // namespace shapes

namespace paints {

Paint solid(Rgba colour);
Paint vertical(float top, Rgba topColour, float bottom, Rgba bottomColour);
Paint diagonal(Point from, Rgba fromColour, Point to, Rgba toColour);

}  // namespace paints
