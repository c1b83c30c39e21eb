/*
 * Pins the layout generator: its first outputs from seed 1, and the first column a game deals from
 * seed 1.
 */
#include <gtest/gtest.h>

#include "engine/Game.h"
#include "engine/LayoutRandom.h"

namespace {

// Builds a game with an empty RecordFile and a callback that always returns 0, then deals the
// given seed.
Game gameWithSeed(std::uint32_t seed) {
    Game game(RecordFile{}, [] { return 0u; });
    game.setSeed(seed);
    game.newGame(true);
    return game;
}

TEST(LayoutTest, GeneratorMatchesTheCRuntime) {
    LayoutRandom random;
    random.seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(random.next(), value);
    }
}

TEST(LayoutTest, SeedOneDealsTheKnownFirstColumn) {
    const Game game = gameWithSeed(1);
    const int expected[] = {1, 3, 1, 5, 3, 3, 2, 5, 5, 4, 1, 5, 4, 3, 2};
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(game.cell(0, r), expected[r]) << "row " << r;
    }
}
}  // namespace
