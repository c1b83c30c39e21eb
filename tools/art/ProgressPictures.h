#pragma once

#include "BmpFile.h"
#include "Canvas.h"

// The 176 x 10 strips that fill the progress display, one per smartness level 1..4.
class ProgressPictures {
  public:
    static constexpr int kWidth = 176;
    static constexpr int kHeight = 10;

    static IndexedPicture level(int smartness);
    static Canvas toCanvas(const IndexedPicture& picture);
};
