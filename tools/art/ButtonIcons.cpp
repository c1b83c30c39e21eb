/*
 * Draws the command and replay button icons from vector shapes combined with unite, intersect and
 * subtract. Each glyph takes a Look. At rest it is a neutral silver gradient with no glow. In
 * hover it is a gradient toward an accent colour, with a glow drawn first so it sits behind the
 * body. Fills then go back to front, each one blending over what is already there, so reordering
 * the calls changes which part covers which.
 */
#include "ButtonIcons.h"

#include <cmath>

#include "BlockGlyph.h"
#include "CellPictures.h"

using namespace shapes;

namespace {

// How a glyph is filled: a gradient lit from above, and for the hover look a glow around it.
struct Look {
    // Colour at the top of the gradient span passed to paint.
    Rgba top;
    // Colour at the bottom of that span; details such as lines and shutters are darkened from it.
    Rgba bottom;
    Rgba glow;
    // Zero means no glow is drawn.
    float glowStrength;
};

Look silver() {
    return {Rgba::bytes(236, 239, 247), Rgba::bytes(146, 154, 176), {}, 0};
}

// Top is the accent lightened by 0.72 and bottom is the accent itself; the glow uses the accent at
// strength 0.6.
Look litIn(Rgba accent) {
    return {lighter(accent, 0.72f), accent, accent, 0.6f};
}

// Only the gradient is darkened; the glow stays as it was.
Look dimmer(const Look& look, float by) {
    return {darker(look.top, by), darker(look.bottom, by), look.glow, look.glowStrength};
}

Rgba faceOf(int colour) {
    // colour is 1-based, so colour 1 reads kFaces[0].
    return CellPictures::kFaces[static_cast<std::size_t>(colour - 1)];
}

const Rgba kOpenAccent = faceOf(5);
const Rgba kSaveAccent = faceOf(2);
const Rgba kUndoAccent = faceOf(4);
const Rgba kBestAccent = Rgba::bytes(255, 204, 40);
const Rgba kRulesAccent = faceOf(3);
const Rgba kReplayAccent = faceOf(4);

void glowBehind(Canvas& canvas, const Shape& shape, const Look& look) {
    if (look.glowStrength > 0) {
        canvas.glow(shape, look.glow, 5.5f, look.glowStrength);
    }
}

void paint(Canvas& canvas, const Shape& shape, const Look& look, float top, float bottom) {
    canvas.fill(shape, paints::vertical(top, look.top, bottom, look.bottom));
}

// Four blocks in a two-by-two grid: x comes from at[i % 2] and y from at[i / 2]. For example i = 2
// sits at (3.5, 16), and the last block ends at 26.5 inside the 30-pixel icon.
Canvas newGame(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const int colours[4] = {1, 2, 4, 5};
    const float cube = 10.5f;
    const float at[2] = {3.5f, 16.0f};
    if (hover) {
        // Each block glows in its own colour.
        for (int i = 0; i < 4; ++i) {
            canvas.glow(roundedBox(at[i % 2], at[i / 2], at[i % 2] + cube, at[i / 2] + cube, 2.2f),
                        faceOf(colours[i]), 3.5f, 0.5f);
        }
    }
    for (int i = 0; i < 4; ++i) {
        Rgba colour = faceOf(colours[i]);
        if (!hover) {
            // At rest the blocks are muted so the row of buttons stays calm.
            const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
            colour = darker(mix(colour, {grey, grey, grey, 1}, 0.45f), 0.22f);
        }
        BlockGlyph::draw(canvas, at[i % 2], at[i / 2], cube, colour);
    }
    return canvas;
}

Canvas openFolder(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const Look look = hover ? litIn(kOpenAccent) : silver();
    // The folder back is a body plus a tab on its top left, drawn darker so the front flap stands
    // out.
    const Shape back = unite(roundedBox(3, 8, 25, 25, 2), roundedBox(3, 5.5f, 13, 11, 1.8f));
    const Shape flap = polygon({{8.5f, 13}, {28, 13}, {24.5f, 25}, {3, 25}});
    const Shape paper = roundedBox(6.5f, 9.5f, 22.5f, 20, 0.8f);
    glowBehind(canvas, unite(back, flap), look);
    paint(canvas, back, dimmer(look, 0.42f), 5, 25);
    // The paper goes between back and flap, so only its top shows above the flap.
    canvas.fill(paper, paints::solid(Rgba::bytes(250, 250, 252)));
    paint(canvas, flap, look, 13, 25);
    canvas.fill(rim(flap, 1.0f), paints::solid({1, 1, 1, 0.25f}));
    return canvas;
}

Canvas saveDisk(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const Look look = hover ? litIn(kSaveAccent) : silver();
    // The polygon cuts the top-right corner diagonally from (23, 3) to (27, 7), giving the disk
    // its clipped corner.
    const Shape body = intersect(roundedBox(4, 4, 26, 26, 2.5f),
                                 polygon({{3, 3}, {23, 3}, {27, 7}, {27, 27}, {3, 27}}));
    const Shape shutter = roundedBox(9, 4, 21, 11.5f, 0.8f);
    const Shape slot = roundedBox(16.5f, 5.5f, 19, 10, 0.5f);
    const Shape label = roundedBox(7.5f, 15, 22.5f, 26, 1.2f);
    glowBehind(canvas, body, look);
    paint(canvas, body, look, 4, 26);
    // The slot is cut out of the shutter, so the body colour shows through it.
    canvas.fill(subtract(shutter, slot), paints::solid(darker(look.bottom, 0.45f)));
    canvas.fill(label,
                paints::vertical(15, Rgba::bytes(252, 252, 255), 26, Rgba::bytes(212, 216, 226)));
    const Rgba lines = withAlpha(darker(look.bottom, 0.2f), 0.8f);
    canvas.fill(roundedBox(10, 18.5f, 20, 19.5f, 0.5f), paints::solid(lines));
    canvas.fill(roundedBox(10, 21.5f, 20, 22.5f, 0.5f), paints::solid(lines));
    return canvas;
}

Canvas undoArrow(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const Look look = hover ? litIn(kUndoAccent) : silver();
    const Point centre{16.5f, 15.5f};
    const float radius = 7.5f;
    const Shape bow = arc(centre, radius, 2.1f, -70, 178);
    // The arrowhead is centred on x = 9, the arc's leftmost point, and points downward from y 14.5
    // to 23.5.
    const float tipX = centre.x - radius;
    const Shape head = polygon({{tipX - 6.2f, 14.5f}, {tipX + 6.2f, 14.5f}, {tipX, 23.5f}});
    const Shape arrow = unite(bow, grow(head, 0.4f));
    glowBehind(canvas, arrow, look);
    paint(canvas, arrow, look, 6, 24);
    return canvas;
}

Canvas trophy(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const Look look = hover ? litIn(kBestAccent) : silver();
    // A circle under a flat top, clipped so nothing rises above y = 4.
    const Shape bowl = intersect(unite(roundedBox(8, 4, 22, 11, 0.8f), circle({15, 10}, 7)),
                                 roundedBox(7, 4, 23, 30, 0.8f));
    const Shape handles =
        unite(arc({8.5f, 9}, 3.6f, 1.25f, 95, 265), arc({21.5f, 9}, 3.6f, 1.25f, -85, 85));
    const Shape stem = polygon({{13.4f, 16}, {16.6f, 16}, {17.3f, 22}, {12.7f, 22}});
    const Shape base = unite(roundedBox(10, 21.5f, 20, 24, 0.8f), roundedBox(8, 23.5f, 22, 27, 1));
    const Shape cup = unite(unite(bowl, handles), unite(stem, base));
    glowBehind(canvas, cup, look);
    paint(canvas, cup, look, 4, 27);
    // A star on the bowl says "best" at a glance.
    const Point c{15, 10};
    std::vector<Point> star;
    // Ten points alternate outer radius 3.6 and inner 1.5. They start straight up at -π/2 and step
    // by π/5, giving a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 3.6f : 1.5f;
        const float angle = -1.5708f + i * 0.6283f;
        star.push_back({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
    }
    canvas.fill(polygon(star),
                paints::solid(hover ? Rgba::bytes(255, 255, 240) : darker(look.bottom, 0.35f)));
    // A faint highlight on the bowl's upper left, clipped to the bowl.
    canvas.fill(intersect(bowl, ellipse({11.5f, 7}, 2, 3.5f)), paints::solid({1, 1, 1, 0.35f}));
    return canvas;
}

Canvas rulesMark(bool hover) {
    Canvas canvas(ButtonIcons::kCommandSize, ButtonIcons::kCommandSize);
    const Look look = hover ? litIn(kRulesAccent) : silver();
    const Shape ring = rim(circle({15, 15}, 12.5f), 2.2f);
    const Shape hook = arc({15, 11.6f}, 3.7f, 1.55f, -90, 172);
    const Shape stem = capsule({15, 15.3f}, {15, 17.2f}, 1.55f);
    const Shape dot = circle({15, 21.4f}, 1.75f);
    const Shape mark = unite(hook, unite(stem, dot));
    // The glow follows the whole disc, not just the ring, so it also lights the centre.
    glowBehind(canvas, circle({15, 15}, 12.5f), look);
    paint(canvas, ring, look, 2.5f, 27.5f);
    paint(canvas, mark, look, 7, 23);
    return canvas;
}

}  // namespace

Canvas ButtonIcons::command(int index, bool hover) {
    // Indices outside 0–4, negative ones included, all give the rules icon.
    switch (index) {
        case 0:
            return newGame(hover);
        case 1:
            return openFolder(hover);
        case 2:
            return saveDisk(hover);
        case 3:
            return undoArrow(hover);
        case 4:
            return trophy(hover);
        default:
            return rulesMark(hover);
    }
}

Canvas ButtonIcons::replay(bool hover) {
    Canvas canvas(kReplayWidth, kReplayHeight);
    const Look look = hover ? litIn(kReplayAccent) : silver();
    const Shape frame = roundedBox(3, 1.5f, 25, 16.5f, 2);
    const Shape screen = roundedBox(5, 3.5f, 23, 14.5f, 0.8f);
    const Shape stand = unite(polygon({{12, 16}, {16, 16}, {17, 19.5f}, {11, 19.5f}}),
                              roundedBox(8.5f, 19, 19.5f, 20.8f, 0.8f));
    const Shape play = grow(polygon({{11.3f, 5.6f}, {11.3f, 12.4f}, {17.6f, 9}}), 0.3f);
    glowBehind(canvas, unite(frame, stand), look);
    // The frame minus the screen leaves only the bezel, so the dark screen fill below does not
    // cover the gradient.
    paint(canvas, unite(subtract(frame, screen), stand), look, 1.5f, 21);
    canvas.fill(screen,
                paints::vertical(3.5f, Rgba::bytes(30, 34, 44), 14.5f, Rgba::bytes(12, 14, 20)));
    // At rest the play triangle uses its own near-white look so it stays readable on the dark
    // screen.
    paint(canvas, play,
          hover ? litIn(kReplayAccent)
                : Look{Rgba::bytes(250, 250, 255), Rgba::bytes(190, 196, 212), {}, 0},
          5.6f, 12.4f);
    return canvas;
}
