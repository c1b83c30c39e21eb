#pragma once

#include <windows.h>

#include <array>

#include "engine/Game.h"

// The eleven cell pictures of the board, from bitmap resources 101..111 (or, with shapes
// on the blocks, 101 and 112..121), as the Game's 25 x 25 rasters.
class CellPictures {
  public:
    static std::array<Raster, Game::kPictureCount> load(bool shapes = false);
    // The resource of picture index (0 empty, 1..5 colours, 6..10 highlighted).
    static int resourceId(int index, bool shapes);
    // The bitmap's pixels as 0x00RRGGBB, top row first; an empty raster when it cannot
    // be read.
    static Raster fromBitmap(HBITMAP bitmap);
};
