#pragma once

#include <array>

#include "Canvas.h"

// The 25 x 25 pictures of the board's cells.
class CellPictures {
  public:
    static constexpr int kSize = 25;
    // The block faces of colours 1..5, exactly as the game shows them.
    static const std::array<Rgba, 5> kFaces;

    static Canvas empty();
    static Canvas block(int colour);        // on the light frame
    static Canvas highlighted(int colour);  // on the dark frame with black corners
    // The same with the colour's own shape on the face (circle, square, diamond, cross,
    // triangle), so that colours that look alike to some eyes still tell apart.
    static Canvas shapedBlock(int colour);
    static Canvas shapedHighlighted(int colour);
    static Shape shapeOf(int colour);
};
