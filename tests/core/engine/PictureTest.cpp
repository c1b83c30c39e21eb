#include <gtest/gtest.h>

#include <random>

#include "GameFixture.h"

namespace {

// Plays random games on many layouts, hovering, removing, collapsing and undoing, and
// checks after every step that the incrementally kept picture equals a fresh repaint.
TEST(PictureTest, IncrementalPictureAlwaysEqualsAFullRepaint) {
    std::mt19937 random(2024);
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        Game game = testGame();
        game.setSeed(seed * 7919u);
        game.newGame(true);
        ASSERT_EQ(game.picture(), expectedPicture(game));
        int steps = 0;
        for (bool over = false; !over && steps < 400; ++steps) {
            const int c = static_cast<int>(random() % kColumns);
            const int r = static_cast<int>(random() % kRows);
            const int action = static_cast<int>(random() % 10);
            if (action == 0) {
                game.undo();
            } else {
                game.highlightAt(c, r);
                if (action > 2 && game.removeGroup(c, r)) {
                    ASSERT_EQ(firstWrongCell(game), "") << "after removal, seed " << seed;
                    over = game.collapse();
                }
            }
            ASSERT_EQ(firstWrongCell(game), "")
                << "seed " << seed << " step " << steps << " action " << action;
        }
    }
}

}  // namespace
