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

// Another look switched on while a group is highlighted draws the board anew with it and
// keeps the group highlighted and playable, counts and all.
TEST(PictureTest, NewCellPicturesRedrawTheBoardAsItStands) {
    Game game = testGame();
    game.setSeed(4242);
    game.newGame(true);
    int column = 0;
    while (!game.highlightAt(column, kRows - 1) || game.markedCount() == 0) {
        ++column;
        ASSERT_LT(column, kColumns);
    }
    const Raster before = game.picture();
    const int marked = game.markedCount();
    auto other = distinctCellPictures();
    for (auto& picture : other) {
        picture.setPixel(0, 0, 0xABCDEF);
    }
    game.setCellPictures(other);
    EXPECT_NE(game.picture(), before);
    EXPECT_EQ(game.picture().pixel(0, 0), 0xABCDEFu);
    game.setCellPictures(distinctCellPictures());
    EXPECT_EQ(game.picture(), before);
    EXPECT_EQ(game.markedCount(), marked);
    EXPECT_TRUE(game.removeGroup(column, kRows - 1));
    game.collapse();
    EXPECT_EQ(firstWrongCell(game), "");
}

}  // namespace
