#include "CellPictures.h"

#include <algorithm>

namespace {

constexpr int kLast = CellPictures::kSize - 1;

// The frame's two rings lit from the top left: lit and shadowed shades of each ring.
struct FrameShades {
    Rgba outerLit;
    Rgba outerShadow;
    Rgba innerLit;
    Rgba innerShadow;
};

int ringOf(int x, int y) {
    return std::min({x, y, kLast - x, kLast - y});
}

// 1 on the top and left sides of a ring, 0 on the bottom and right, halfway at the two
// corners where they meet.
float litShare(int x, int y) {
    const int sum = x + y;
    if (sum < kLast) {
        return 1;
    }
    return sum == kLast ? 0.5f : 0;
}

Canvas framedBlock(int colour, const FrameShades& frame) {
    const Rgba face = CellPictures::kFaces[static_cast<std::size_t>(colour - 1)];
    // The face's own rim keeps the bevel going into the block without touching the face.
    const Rgba faceLit = lighter(face, 0.55f);
    const Rgba faceShadow = darker(face, 0.35f);
    Canvas canvas(CellPictures::kSize, CellPictures::kSize);
    for (int y = 0; y < CellPictures::kSize; ++y) {
        for (int x = 0; x < CellPictures::kSize; ++x) {
            const float lit = litShare(x, y);
            switch (ringOf(x, y)) {
                case 0:
                    canvas.set(x, y, mix(frame.outerShadow, frame.outerLit, lit));
                    break;
                case 1:
                    canvas.set(x, y, mix(frame.innerShadow, frame.innerLit, lit));
                    break;
                case 2:
                    canvas.set(x, y, mix(faceShadow, faceLit, lit));
                    break;
                default:
                    canvas.set(x, y, face);
            }
        }
    }
    return canvas;
}

}  // namespace

const std::array<Rgba, 5> CellPictures::kFaces = {
    Rgba::bytes(255, 72, 0), Rgba::bytes(5, 209, 250), Rgba::bytes(194, 130, 255),
    Rgba::bytes(0, 236, 44), Rgba::bytes(255, 178, 0),
};

Canvas CellPictures::empty() {
    const Rgba base = Rgba::bytes(17, 17, 22);
    const Rgba groove = Rgba::bytes(9, 9, 12);
    Canvas canvas(kSize, kSize, base);
    // A faint diagonal lattice; its period divides the cell size, so neighbouring empty
    // cells join into one seamless pattern.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool onLattice = (x + y) % 5 == 0 || (x - y + kSize) % 5 == 0;
            if (onLattice) {
                canvas.set(x, y, groove);
            }
        }
    }
    return canvas;
}

Canvas CellPictures::block(int colour) {
    return framedBlock(colour, {Rgba::bytes(246, 247, 252), Rgba::bytes(128, 132, 146),
                                Rgba::bytes(218, 221, 232), Rgba::bytes(172, 176, 190)});
}

Canvas CellPictures::highlighted(int colour) {
    Canvas canvas = framedBlock(colour, {Rgba::bytes(78, 80, 92), Rgba::bytes(30, 30, 36),
                                         Rgba::bytes(56, 58, 68), Rgba::bytes(40, 40, 48)});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int fromCornerX = std::min(x, kLast - x);
            const int fromCornerY = std::min(y, kLast - y);
            if (fromCornerX + fromCornerY < 3) {
                canvas.set(x, y, {0, 0, 0, 1});
            }
        }
    }
    return canvas;
}

Shape CellPictures::shapeOf(int colour) {
    using namespace shapes;
    constexpr float kMiddle = kSize / 2.0f;
    // The red-orange, the green and the amber are the colours that eyes with a red-green
    // weakness mix up: they get the three shapes least alike.
    switch (colour) {
        case 1:
            return circle({kMiddle, kMiddle}, 5.5f);
        case 2:
            return roundedBox(kMiddle - 5, kMiddle - 5, kMiddle + 5, kMiddle + 5, 0.5f);
        case 3:
            return polygon({{kMiddle, kMiddle - 7.5f},
                            {kMiddle + 7.5f, kMiddle},
                            {kMiddle, kMiddle + 7.5f},
                            {kMiddle - 7.5f, kMiddle}});
        case 4:
            return unite(
                roundedBox(kMiddle - 6.5f, kMiddle - 2, kMiddle + 6.5f, kMiddle + 2, 0.5f),
                roundedBox(kMiddle - 2, kMiddle - 6.5f, kMiddle + 2, kMiddle + 6.5f, 0.5f));
        default:
            return polygon({{kMiddle, kMiddle - 6.5f},
                            {kMiddle + 6.5f, kMiddle + 5.0f},
                            {kMiddle - 6.5f, kMiddle + 5.0f}});
    }
}

namespace {

// Dark on every face, with a light edge that keeps it apart from the darker faces.
void drawShape(Canvas& canvas, int colour) {
    const Shape shape = CellPictures::shapeOf(colour);
    canvas.fill(shapes::grow(shape, 1.0f), paints::solid({1, 1, 1, 0.55f}));
    canvas.fill(shape, paints::solid(Rgba::bytes(20, 20, 28)));
}

}  // namespace

Canvas CellPictures::shapedBlock(int colour) {
    Canvas canvas = block(colour);
    drawShape(canvas, colour);
    return canvas;
}

Canvas CellPictures::shapedHighlighted(int colour) {
    Canvas canvas = highlighted(colour);
    drawShape(canvas, colour);
    return canvas;
}
