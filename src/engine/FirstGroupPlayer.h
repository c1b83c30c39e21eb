#pragma once

#include <cstdint>

#include "Game.h"

// The simple player of the analysis tool and the tests: it takes the first cell, column by
// column from the left and in a column from the bottom up, that has a neighbour of its
// colour. A seed and a number of its moves name one position everywhere.
class FirstGroupPlayer {
  public:
    // The layout of `seed`, without pictures or a record file, after up to `moves` moves;
    // fewer when the game ends first.
    static Game deal(std::uint32_t seed, unsigned long long moves = 0);
    // Plays one move; false when there was none or no group is left after it.
    static bool playMove(Game& game);
};
