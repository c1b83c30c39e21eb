#pragma once

#include "Canvas.h"

// A game block drawn at any size: rounded corners, a bevel lit from the top left and a soft
// gloss. Used where a picture shows the blocks themselves (program icon, new game).
class BlockGlyph {
  public:
    static void draw(Canvas& canvas, float left, float top, float size, Rgba colour);
};
