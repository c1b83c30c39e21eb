/*
 * Tests a move on the game. highlightAt marks a group, and removeGroup takes only that highlighted
 * group and adds its value to the score. collapse drops blocks, closes empty columns and reports
 * whether the game is over. The tests also cover colour counts, undo and redo history, and the
 * picture against a full repaint. Each move is driven in the order highlight, remove, collapse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "Positions.h"

namespace {

// The bottom board row, since text rows are bottom-aligned.
constexpr int kBottom = kRows - 1;

// `gained` is the score after the one move from zero; `over` is what collapse must return.
struct MoveCase {
    const char* name;
    std::vector<std::string> before;
    int column;
    int row;
    std::vector<std::string> after;
    int gained;
    bool over;
};

// Shows the bottom rows of a position, as wide as the test's text.
std::vector<std::string> bottomRows(const BoardSnapshot& position, std::size_t count,
                                    std::size_t width) {
    // `rowsOf` gives every text row at the test's width, and the last `count` of them are kept.
    // `count` must not exceed the number of rows.
    auto rows = rowsOf(position, static_cast<int>(width));
    return std::vector<std::string>(rows.end() - static_cast<long>(count), rows.end());
}

// In "two separated columns empty in one move", the seven 1s (the bottom row plus the 1s above it
// in columns 1 and 3) score valueOf(7) = 32. The remaining 5, 5 and 4 close up to "554". The pair
// of 5s keeps the game going, so `over` is false.
TEST(MoveTest, RemovalFallingAndClosingUp) {
    const MoveCase cases[] = {
        {"vertical three from the middle of a column",
         {"2", "1", "1", "1", "3"},
         0,
         kBottom - 1,
         {".", ".", ".", "2", "3"},
         4,
         true},
        {"two columns, another colour in the gaps of one",
         {"31", "11", "21", "11"},
         0,
         kBottom,
         {"..", "..", "3.", "2."},
         22,
         true},
        {"middle of three columns empties", {"212", "313"}, 1, kBottom, {"22.", "33."}, 2, false},
        {"two separated columns empty in one move",
         {"51514", "11111"},
         0,
         kBottom,
         {".....", "554.."},
         32,
         false},
        {"last blocks on the board", {"11"}, 0, kBottom, {".."}, 2, true},
        {"blocks below the hole stay",
         {"4", "1", "1", "2", "3"},
         0,
         kBottom - 2,
         {".", ".", "4", "2", "3"},
         2,
         true},
    };
    for (const auto& test : cases) {
        Game game = testGame();
        const BoardSnapshot start = positionFromRows(test.before);
        setPosition(game, start);
        game.highlightAt(test.column, test.row);
        // ASSERT, because the later checks mean nothing if no group was removed.
        ASSERT_TRUE(game.removeGroup(test.column, test.row)) << test.name;
        EXPECT_EQ(game.score(), test.gained) << test.name;
        EXPECT_EQ(game.collapse(), test.over) << test.name;
        EXPECT_EQ(bottomRows(game.state(), test.after.size(), test.after[0].size()), test.after)
            << test.name;
        // The expected lastColumn and column tops are derived from the after text rather than
        // written out by hand.
        const BoardSnapshot expected = positionFromRows(test.after, test.gained);
        EXPECT_EQ(game.lastColumn(), expected.lastColumn) << test.name;
        for (int c = 0; c <= expected.lastColumn; ++c) {
            EXPECT_EQ(game.state().columnTop[c], expected.columnTop[c])
                << test.name << " col " << c;
        }
        EXPECT_EQ(game.picture(), expectedPicture(game)) << test.name;
        // History holds exactly one snapshot: the position before the move.
        ASSERT_EQ(game.history().size(), 1u);
        EXPECT_EQ(game.history().back(), start) << test.name;
    }
}

// Refused clicks must leave both the state and the history untouched.
TEST(MoveTest, ClickOutsideTheHighlightedGroupChangesNothing) {
    Game game = testGame();
    setPosition(game, positionFromRows({"112", "342"}));
    game.highlightAt(0, kBottom - 1);
    const BoardSnapshot before = game.state();
    EXPECT_FALSE(game.removeGroup(2, kBottom));  // another group, not highlighted
    EXPECT_FALSE(game.removeGroup(1, kBottom));  // a lone block
    EXPECT_FALSE(game.removeGroup(5, kBottom));  // right of the last column
    EXPECT_EQ(game.state(), before);
    EXPECT_TRUE(game.history().empty());
}

// The count drops at removeGroup, before collapse; collapse does not change the other colours'
// counts.
TEST(MoveTest, RemovalCountsDownTheColour) {
    Game game = testGame();
    setPosition(game, positionFromRows({"1122", "1133"}));
    EXPECT_EQ(game.colourCount(1), 4);
    game.highlightAt(0, kBottom);
    game.removeGroup(0, kBottom);
    EXPECT_EQ(game.colourCount(1), 0);
    game.collapse();
    EXPECT_EQ(game.colourCount(2), 2);
    EXPECT_EQ(game.colourCount(3), 2);
}

// Plays the first group found from the left, bottom up; false when none is left.
bool playFirstGroup(Game& game) {
    for (int c = 0; c <= game.lastColumn(); ++c) {
        for (int r = kBottom; r >= game.state().columnTop[c]; --r) {
            game.highlightAt(c, r);
            if (game.markedCount() != 0) {
                game.removeGroup(c, r);
                game.collapse();
                return true;
            }
        }
    }
    return false;
}

void expectCountsMatchCells(const Game& game) {
    for (int colour = 1; colour <= kColours; ++colour) {
        int count = 0;
        for (auto value : game.state().cells) {
            count += value == colour;
        }
        EXPECT_EQ(game.colourCount(colour), count) << "colour " << colour;
    }
}

// After five moves, a group is lit before undoing. Each undo must clear the mark, recompute counts
// and repaint, and the score returns to 0 at the deal.
TEST(MoveTest, UndoRestoresThePositionBeforeEachMove) {
    Game game = testGame();
    game.setSeed(777);
    game.newGame(true);
    game.undo();  // nothing to take back right after a deal
    EXPECT_TRUE(game.history().empty());
    std::vector<BoardSnapshot> positions = {game.state()};
    for (int move = 0; move < 5; ++move) {
        bool played = false;
        for (int c = 0; c <= game.lastColumn() && !played; ++c) {
            for (int r = kBottom; r >= game.state().columnTop[c] && !played; --r) {
                game.highlightAt(c, r);
                if (game.markedCount() != 0) {
                    game.removeGroup(c, r);
                    game.collapse();
                    positions.push_back(game.state());
                    played = true;
                }
            }
        }
        ASSERT_TRUE(played);
    }
    game.highlightAt(0, kBottom);
    while (!game.history().empty()) {
        positions.pop_back();
        game.undo();
        EXPECT_EQ(game.state(), positions.back());
        for (int colour = 1; colour <= kColours; ++colour) {
            int count = 0;
            for (auto value : game.state().cells) {
                count += value == colour;
            }
            EXPECT_EQ(game.colourCount(colour), count);
        }
        EXPECT_EQ(game.markedCount(), 0);
        EXPECT_EQ(game.picture(), expectedPicture(game));
    }
    EXPECT_EQ(game.score(), 0);
}

}  // namespace

namespace {

// After five moves and three undos the game stands at positions[2]. Each redo then adds one
// history entry, whose last item is the position before it.
TEST(MoveTest, RedoPlaysAgainEveryMoveTakenBack) {
    Game game = testGame();
    game.setSeed(777);
    game.newGame(true);
    EXPECT_FALSE(game.redo());  // nothing taken back yet
    std::vector<BoardSnapshot> positions = {game.state()};
    for (int move = 0; move < 5; ++move) {
        ASSERT_TRUE(playFirstGroup(game));
        positions.push_back(game.state());
    }
    for (int undone = 0; undone < 3; ++undone) {
        game.undo();
    }
    ASSERT_EQ(game.state(), positions[2]);
    game.highlightAt(0, kBottom);
    for (std::size_t next = 3; next < positions.size(); ++next) {
        ASSERT_TRUE(game.canRedo());
        ASSERT_TRUE(game.redo());
        EXPECT_EQ(game.state(), positions[next]);
        EXPECT_EQ(game.history().size(), next);
        EXPECT_EQ(game.history().back(), positions[next - 1]);
        EXPECT_EQ(game.markedCount(), 0);
        expectCountsMatchCells(game);
        EXPECT_EQ(game.picture(), expectedPicture(game));
    }
    EXPECT_FALSE(game.canRedo());
    EXPECT_FALSE(game.redo());
    EXPECT_EQ(game.state(), positions.back());
    // Undo and redo may alternate: each redo brings back the position of the last undo.
    game.undo();
    game.undo();
    // After the full redo at positions[5], two undos reach positions[3]; redo returns to
    // positions[4], and undo goes back to positions[3].
    ASSERT_TRUE(game.redo());
    EXPECT_EQ(game.state(), positions[4]);
    game.undo();
    EXPECT_EQ(game.state(), positions[3]);
}

// Each action follows one undo, so a redo is pending. Afterwards the redo must be gone, and a
// refused redo must leave the state unchanged.
TEST(MoveTest, ANewMoveOrANewPositionEndsRedo) {
    struct Case {
        const char* name;
        std::function<void(Game&)> act;
    };
    const Case cases[] = {
        {"a new move", [](Game& game) { ASSERT_TRUE(playFirstGroup(game)); }},
        {"a new layout", [](Game& game) { game.newGame(false); }},
        {"the same layout again", [](Game& game) { game.newGame(true); }},
        {"another position put on the board (a loaded or watched game)",
         [](Game& game) {
             game.replacePosition(positionFromRows({"11", "22"}));
         }},
    };
    for (const Case& test : cases) {
        Game game = testGame();
        game.setSeed(777);
        game.newGame(true);
        ASSERT_TRUE(playFirstGroup(game));
        ASSERT_TRUE(playFirstGroup(game));
        game.undo();
        ASSERT_TRUE(game.canRedo()) << test.name;
        test.act(game);
        const BoardSnapshot after = game.state();
        EXPECT_FALSE(game.canRedo()) << test.name;
        EXPECT_FALSE(game.redo()) << test.name;
        EXPECT_EQ(game.state(), after) << test.name;
    }
}

}  // namespace
