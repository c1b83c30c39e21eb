#pragma once

#include <vector>

#include "engine/CellPos.h"

// A line of play to the end of the game and the score it reaches.
struct BestLine {
    int score = 0;
    std::vector<CellPos> moves;
};
