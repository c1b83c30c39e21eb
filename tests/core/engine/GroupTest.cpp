/*
 * Tests finding groups on the game. Board::valueOf must follow a fixed table. highlightAt must
 * mark only orthogonally touching blocks of one colour, and only when there are at least two.
 * groupCells must come in a set order, and highlightAt must report whether the picture changed.
 * noGroupLeft is also checked, and hover is compared with an independent flood fill on a dealt
 * layout. Each test starts a fresh testGame and sets a position from bottom-aligned text rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "Positions.h"

namespace {

// Rows are bottom-aligned, so the last text row is board row 14.
constexpr int kBottom = kRows - 1;

// Every listed pair with two or more blocks fits n*n - 3n + 4; for example, 5 blocks give 25 - 15
// + 4 = 14. Zero blocks score 0.
TEST(GroupTest, GroupValueFollowsTheTable) {
    const std::pair<int, int> table[] = {{0, 0},  {2, 2},  {3, 4},   {4, 8},    {5, 14},  {6, 22},
                                         {7, 32}, {8, 44}, {10, 74}, {15, 184}, {20, 344}};
    for (auto [blocks, value] : table) {
        EXPECT_EQ(Board::valueOf(blocks), value) << blocks << " blocks";
    }
}

// expectedCount is 0 for a block that forms no group, because a lone block is never marked.
struct HoverCase {
    const char* name;
    std::vector<std::string> rows;
    int column;
    int row;
    int expectedCount;
};

// In "ring around another colour", the eight 1s surrounding the 2 all join through shared edges.
// In "top row never looks up", the 1 at row 12 touches only the 2 below it, so nothing is marked.
TEST(GroupTest, HighlightMarksExactlyTheTouchingBlocksOfOneColour) {
    const HoverCase cases[] = {
        {"lone block", {"12", "21"}, 0, kBottom, 0},
        {"diagonal touch is no group", {"12", "21"}, 1, kBottom, 0},
        {"pair across columns", {"11", "23"}, 0, kBottom - 1, 2},
        {"L shape", {"1..", "1..", "111"}, 2, kBottom, 5},
        {"ring around another colour", {"111", "121", "111"}, 0, kBottom, 8},
        {"top row never looks up", {"1", "2", "1"}, 0, kBottom - 2, 0},
        {"last column never looks right", {"21"}, 1, kBottom, 0},
    };
    for (const auto& test : cases) {
        Game game = testGame();
        setPosition(game, positionFromRows(test.rows));
        game.highlightAt(test.column, test.row);
        EXPECT_EQ(game.markedCount(), test.expectedCount) << test.name;
        EXPECT_EQ(static_cast<int>(game.groupCells().size()), test.expectedCount) << test.name;
        EXPECT_EQ(game.groupValue(), Board::valueOf(test.expectedCount)) << test.name;
        // The incrementally kept picture must equal a full repaint of the current state.
        EXPECT_EQ(game.picture(), expectedPicture(game)) << test.name;
    }
}

// The expected order follows a depth-first walk that records a cell only after all its matching
// neighbours are done. So the starting cell comes last, and up is tried before right.
TEST(GroupTest, GroupCellsComeInPostOrderWithTheStartingCellLast) {
    Game game = testGame();
    // Column 0 holds 1,1 at the bottom; column 1 holds a 1 at the bottom.
    setPosition(game, positionFromRows({"1.", "11"}));
    game.highlightAt(0, kBottom);
    // From (0,14): up to (0,13), which has no further match; then right to (1,14).
    const std::vector<CellPos> expected = {{0, 13}, {1, 14}, {0, 14}};
    EXPECT_EQ(game.groupCells(), expected);
}

// Highlighting a cell of the group already lit returns false, because nothing is redrawn. Moving
// from a group to a lone block returns true, because the old group is unlit.
TEST(GroupTest, HoverReportsWhetherThePictureChanged) {
    Game game = testGame();
    setPosition(game, positionFromRows({"112", "332"}));
    EXPECT_TRUE(game.highlightAt(0, kBottom - 1));   // the pair of 1s
    EXPECT_FALSE(game.highlightAt(1, kBottom - 1));  // inside the same group
    EXPECT_TRUE(game.highlightAt(2, kBottom));       // the pair of 2s
    EXPECT_EQ(game.groupValue(), 2);
    // A lone block after a group: the old group goes, nothing new is marked.
    setPosition(game, positionFromRows({"12", "21"}));
    EXPECT_FALSE(game.highlightAt(0, kBottom));
    setPosition(game, positionFromRows({"11", "23"}));
    EXPECT_TRUE(game.highlightAt(0, kBottom - 1));
    EXPECT_TRUE(game.highlightAt(0, kBottom));
    EXPECT_EQ(game.markedCount(), 0);
    EXPECT_EQ(game.groupValue(), 0);
    EXPECT_EQ(game.picture(), expectedPicture(game));
}

// An empty board or a single block counts as having no group. In the last case the only pair is
// the two 5s at the bottom right. The check must not leave anything marked.
TEST(GroupTest, NoGroupLeftFindsAnyNeighbourPair) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"12", "21"}, true},
        {{}, true},
        {{"1"}, true},
        {{"12345", "23451"}, true},
        {{"12", "11"}, false},
        {{"1", "1"}, false},
        {{"12341", "23455"}, false},
    };
    for (const auto& [rows, expected] : cases) {
        Game game = testGame();
        setPosition(game, positionFromRows(rows));
        EXPECT_EQ(game.noGroupLeft(), expected) << ::testing::PrintToString(rows);
        EXPECT_EQ(game.markedCount(), 0);
    }
}

// The flood fill walks the four orthogonal neighbours of each start cell. A fresh `seen` array is
// used per cell, so each component is measured on its own.
TEST(GroupTest, EveryGroupOfARealLayoutIsFoundByHover) {
    // Cross-check hover against an independent flood fill on a dealt layout.
    Game game = testGame();
    game.setSeed(12345);
    game.newGame(true);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            std::vector<int> seen(kCellCount, 0);
            std::vector<std::pair<int, int>> stack = {{c, r}};
            seen[BoardSnapshot::index(c, r)] = 1;
            int size = 0;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                ++size;
                const int dx[] = {0, 0, -1, 1};
                const int dy[] = {-1, 1, 0, 0};
                for (int i = 0; i < 4; ++i) {
                    const int nx = x + dx[i];
                    const int ny = y + dy[i];
                    if (nx >= 0 && nx < kColumns && ny >= 0 && ny < kRows &&
                        !seen[BoardSnapshot::index(nx, ny)] &&
                        game.cell(nx, ny) == game.cell(c, r)) {
                        seen[BoardSnapshot::index(nx, ny)] = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            game.highlightAt(c, r);
            // Components smaller than two must mark nothing; larger ones must mark exactly their
            // size.
            EXPECT_EQ(game.markedCount(), size < 2 ? 0 : size) << c << "," << r;
        }
    }
}

}  // namespace
