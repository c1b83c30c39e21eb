#pragma once

#include "Canvas.h"

// The program's icon: four game blocks of different colours, at 16 x 16 or 32 x 32.
class ProgramIcon {
  public:
    static Canvas image(int size);
};
