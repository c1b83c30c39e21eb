/*
 * Describes shapes as closures that return signed distances, builds compound shapes from them with
 * min and max, and describes paints as closures that return a colour at a point. Factories do only
 * setup work; distances and colours are computed each time a caller samples the returned function.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects p onto the segment with t clamped to 0..1, so beyond either end the distance is to that
// end; a zero-length segment measures to a.
float segmentDistance(Point p, Point a, Point b) {
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float wx = p.x - a.x;
    const float wy = p.y - a.y;
    const float lengthSquared = ex * ex + ey * ey;
    const float t = lengthSquared > 0 ? clamp01((wx * ex + wy * ey) / lengthSquared) : 0.0f;
    return length(wx - ex * t, wy - ey * t);
}

float normalisedDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

}  // namespace

namespace shapes {

Shape circle(Point centre, float radius) {
    return [=](Point p) { return length(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape ellipse(Point centre, float radiusX, float radiusY) {
    // Scaling the distance by the smaller radius is close enough for the small, nearly
    // round ellipses drawn here.
    return [=](Point p) {
        const float nx = (p.x - centre.x) / radiusX;
        const float ny = (p.y - centre.y) / radiusY;
        return (length(nx, ny) - 1) * std::min(radiusX, radiusY);
    };
}

Shape roundedBox(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2;
    const float cy = (top + bottom) / 2;
    // Half extents shrunk by the radius: at the centre of roundedBox(7.5, 7.5, 17.5, 17.5, 0.5),
    // hx is 4.5, qx and qy are -4.5, and the result is 0 - 4.5 - 0.5 = -5.
    const float hx = (right - left) / 2 - radius;
    const float hy = (bottom - top) / 2 - radius;
    return [=](Point p) {
        const float qx = std::abs(p.x - cx) - hx;
        const float qy = std::abs(p.y - cy) - hy;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               radius;
    };
}

Shape capsule(Point a, Point b, float halfWidth) {
    return [=](Point p) { return segmentDistance(p, a, b) - halfWidth; };
}

Shape polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](Point p) {
        float distance = 1e9f;
        bool inside = false;
        const std::size_t n = corners.size();
        // j trails i, starting at the last corner, so the closing edge is visited too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            distance = std::min(distance, segmentDistance(p, a, b));
            // Even-odd test counting edges crossed to the right of p; an edge with both ends at
            // one height fails the first test, so the division never meets zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -distance : distance;
    };
}

Shape arc(Point centre, float radius, float halfWidth, float fromDegrees, float toDegrees) {
    // Normalised, so 350 to 10 spans 20 degrees, and equal angles span 0, not a full ring.
    const float span = normalisedDegrees(toDegrees - fromDegrees);
    auto endPoint = [=](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        return Point{centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians)};
    };
    const Point start = endPoint(fromDegrees);
    const Point end = endPoint(toDegrees);
    return [=](Point p) {
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        // y is negated because canvas y grows downwards, so a point straight above the centre
        // reads 90.
        const float degrees = std::atan2(-dy, dx) * 180 / std::numbers::pi_v<float>;
        if (normalisedDegrees(degrees - fromDegrees) <= span) {
            return std::abs(length(dx, dy) - radius) - halfWidth;
        }
        // Outside the span, the nearer end point decides, which rounds both ends with radius
        // halfWidth.
        return std::min(length(p.x - start.x, p.y - start.y), length(p.x - end.x, p.y - end.y)) -
               halfWidth;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape subtract(Shape from, Shape cut) {
    // Negating cut's distance makes its inside forbidden, so a point is inside only when it is
    // inside from and outside cut.
    return [=](Point p) { return std::max(from(p), -cut(p)); };
}

Shape grow(Shape shape, float by) {
    return [=](Point p) { return shape(p) - by; };
}

Shape rim(Shape shape, float width) {
    return [=](Point p) {
        const float d = shape(p);
        // Negative only where -width < d < 0: with width 2, d = -1 stays -1, while d = -3 becomes
        // 1.
        return std::max(d, -d - width);
    };
}

}  // namespace shapes

namespace paints {

Paint solid(Rgba colour) {
    return [=](Point) { return colour; };
}

Paint vertical(float top, Rgba topColour, float bottom, Rgba bottomColour) {
    return [=](Point p) {
        return mix(topColour, bottomColour, clamp01((p.y - top) / (bottom - top)));
    };
}

Paint diagonal(Point from, Rgba fromColour, Point to, Rgba toColour) {
    const float ex = to.x - from.x;
    const float ey = to.y - from.y;
    const float lengthSquared = ex * ex + ey * ey;
    return [=](Point p) {
        // Projection onto from-to as a share of its length: 0 at from, 1 at to; clamped, so
        // colours hold beyond either end along lines square to it.
        const float t = ((p.x - from.x) * ex + (p.y - from.y) * ey) / lengthSquared;
        return mix(fromColour, toColour, clamp01(t));
    };
}

}  // namespace paints
