/*
 * Draws a 2 x 2 icon of blocks in colours 1, 2, 4 and 5: at 32 pixels each block is 15.25 wide
 * with a 1.5 gap, at 16 pixels 7.5 with a 1 gap.
 */
#include "ProgramIcon.h"

#include "BlockGlyph.h"
#include "CellPictures.h"

Canvas ProgramIcon::image(int size) {
    Canvas canvas(size, size);
    const float gap = size >= 32 ? 1.5f : 1.0f;
    const float cube = (size - gap) / 2;
    const int colours[4] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        const float left = (i % 2) * (cube + gap);
        const float top = (i / 2) * (cube + gap);
        BlockGlyph::draw(canvas, left, top, cube,
                         CellPictures::kFaces[static_cast<std::size_t>(colours[i] - 1)]);
    }
    return canvas;
}
