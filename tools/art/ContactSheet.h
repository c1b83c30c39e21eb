#pragma once

#include <string>

#include "Canvas.h"

// Enlarged previews of the whole set as it will look in the program: the cells tiled into a
// board, the icons on the black window, the progress strips inside the display's frame.
class ContactSheet {
  public:
    static Canvas compose();
    // Plain binary PPM, which every image tool reads.
    static bool writePpm(const Canvas& canvas, const std::string& path);
};
