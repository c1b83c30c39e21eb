// The computer's board: fills in its three modes, removals with their scores and touched
// columns, and the collapse without drawing.
#include <gtest/gtest.h>

#include "Positions.h"
#include "engine/Game.h"
#include "solver/lookahead/SearchBoard.h"

namespace {

using FillMode = Board::FillMode;

// Builds a board from text rows through positionFromRows, with the given starting score. As the
// tests below show, the last string lands on row 14 (the bottom row) and the strings before it on
// the rows above.
SearchBoard boardOf(const std::vector<std::string>& rows, int score = 0) {
    SearchBoard board;
    board.setState(positionFromRows(rows, score));
    return board;
}

// A default-constructed board reports no excluded colour, a marked count of zero and a zero mark
// on every cell of the full kColumns by kRows grid, not only on occupied columns.
TEST(SearchBoardTest, FreshBoardHasNoMarksAndExcludesNothing) {
    const SearchBoard board;
    EXPECT_EQ(board.excludedColour(), 0);
    EXPECT_EQ(board.markedCount(), 0);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            EXPECT_EQ(board.mark(c, r), 0);
        }
    }
}

TEST(SearchBoardTest, EmptyCellOrCellMarkedWithTheModeYieldsNothing) {
    SearchBoard board = boardOf({"11", "11"});
    // Row 5 lies far above the two stacked rows, so the fill starts on an empty cell and yields 0.
    EXPECT_EQ(board.markGroup(0, 5, FillMode::kMark), 0);
    // The start cell already carries the kMark mark, so the fill stops at once: the count stays 0
    // and the matching neighbour at column 1 is left unmarked.
    board.setMark(0, 14, FillMode::kMark);
    EXPECT_EQ(board.markGroup(0, 14, FillMode::kMark), 0);
    EXPECT_EQ(board.markedCount(), 0);
    EXPECT_EQ(board.mark(1, 14), 0);
}

TEST(SearchBoardTest, LoneBlockIsNotMarked) {
    SearchBoard board = boardOf({"12", "21"});
    // Each block here has no neighbour of its own colour, so the fill returns 0 and does not mark
    // even the start cell.
    EXPECT_EQ(board.markGroup(0, 14, FillMode::kMark), 0);
    EXPECT_EQ(board.mark(0, 14), 0);
}

TEST(SearchBoardTest, ScanAndTestModesMarkAndCountTheWholeGroup) {
    for (FillMode mode : {FillMode::kMark, FillMode::kTest}) {
        SearchBoard board = boardOf({"1.3", "113", "211"});
        const int m = Board::markOf(mode);
        // The 1s at (0,12), (0,13), (1,13), (1,14) and (2,14) make the five counted. The 3s and
        // the 2 next to them stay unmarked, and the empty cell at (1,12) does not link the groups.
        EXPECT_EQ(board.markGroup(0, 12, mode), 5) << m;
        const int expected[3][3] = {{m, 0, 0}, {m, m, 0}, {0, m, m}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(board.mark(c, 12 + r), expected[r][c]) << c << "," << 12 + r;
            }
        }
    }
}

TEST(SearchBoardTest, RemovalScoresTheGroupsValue) {
    struct Case {
        std::vector<std::string> rows;
        int column;
        int row;
        int added;
    };
    // Each added value, like the 22 and 44 * 41 + 4 further on, equals n * (n - 3) + 4 for a group
    // of n blocks: 2 gives 2, 3 gives 4, 5 gives 14 and 10 gives 74. A lone block adds nothing,
    // yet removeGroup still returns true.
    const Case cases[] = {
        {{"11"}, 0, 14, 2},     {{"111"}, 0, 14, 4},
        {{"11111"}, 2, 14, 14}, {{"11111", "11111"}, 4, 13, 74},
        {{"12"}, 0, 14, 0},
    };
    for (const Case& test : cases) {
        // The score starts at 10, so only the added part is checked. Removal also clears every
        // mark and pushes no snapshot onto the history.
        SearchBoard board = boardOf(test.rows, 10);
        EXPECT_TRUE(board.removeGroup(test.column, test.row));
        EXPECT_EQ(board.score(), 10 + test.added) << test.rows[0];
        EXPECT_EQ(board.cell(test.column, test.row), 0);
        EXPECT_EQ(board.markedCount(), 0);
        EXPECT_TRUE(board.history().empty());
    }
}

TEST(SearchBoardTest, RemovalAcrossColumnsThreeToFiveMovesOnlyThoseAndClosesUp) {
    // The six 4s span columns 3..5; columns 3 and 5 then empty, the 3 on column 4 falls.
    SearchBoard board = boardOf({"223.3.", "2234442", "2214445"});
    // Removal only empties the six cells and records the touched span 3..5 and each column's
    // lowest removed row. The untouched column 6 reports 0. Falling and closing up wait for
    // collapse.
    board.removeGroup(3, 14);
    EXPECT_EQ(board.firstTouchedColumn(), 3);
    EXPECT_EQ(board.lastTouchedColumn(), 5);
    EXPECT_EQ(board.lowestRemovedRow(3), 14);
    EXPECT_EQ(board.lowestRemovedRow(5), 14);
    EXPECT_EQ(board.lowestRemovedRow(6), 0);
    EXPECT_EQ(board.score(), 22);
    board.collapse();
    const auto rows = rowsOf(board.state(), 7);
    // Column 4's 3 has fallen to row 14 and moved into column 3; column 6 (2 over 5) has moved
    // into column 4. columnTop gives the row of each column's topmost block.
    EXPECT_EQ(rows[12], "223....");
    EXPECT_EQ(rows[13], "223.2..");
    EXPECT_EQ(rows[14], "22135..");
    EXPECT_EQ(board.lastColumn(), 4);
    EXPECT_EQ(board.state().columnTop[3], 14);
    EXPECT_EQ(board.state().columnTop[4], 13);
}

TEST(SearchBoardTest, HoleInTheMiddleDropsOnlyTheBlocksAbove) {
    // The five rows fill rows 10 to 14, so the two 2s sit at rows 12 and 13. Removing them drops
    // the 3 and the 1 by two rows, while the 4 below them stays at row 14.
    SearchBoard board = boardOf({"3", "1", "2", "2", "4"});
    board.removeGroup(0, 12);
    board.collapse();
    EXPECT_EQ(rowsOf(board.state(), 1)[12], "3");
    EXPECT_EQ(rowsOf(board.state(), 1)[13], "1");
    EXPECT_EQ(rowsOf(board.state(), 1)[14], "4");
    EXPECT_EQ(board.state().columnTop[0], 12);
}

TEST(SearchBoardTest, EmptyingTheLastColumnLowersLastColumn) {
    SearchBoard board = boardOf({"1.", "23", "23"});
    // Column 1 holds only the two 3s, so removing them empties the rightmost column and lastColumn
    // falls from 1 to 0.
    board.removeGroup(1, 14);
    board.collapse();
    EXPECT_EQ(board.lastColumn(), 0);
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(board.cell(1, r), 0);
    }
}

TEST(SearchBoardTest, CollapseOnAFreshBoardChangesNothing) {
    SearchBoard board = boardOf({"12", "21"});
    // With nothing removed, collapse must leave the whole snapshot as it was.
    const BoardSnapshot before = board.state();
    board.collapse();
    EXPECT_EQ(board.state(), before);
}

TEST(SearchBoardTest, CopiesCarryHistoryMarksAndExclusion) {
    SearchBoard board = boardOf({"11"});
    // One pushed snapshot and a marked pair of 1s, whose mark reads 1, must all travel with both
    // the copy constructor and the copy assignment.
    board.setExcludedColour(4);
    board.pushSnapshot();
    board.markGroup(0, 14, FillMode::kMark);
    const SearchBoard copy = board;
    EXPECT_EQ(copy.excludedColour(), 4);
    EXPECT_EQ(copy.history().size(), 1u);
    EXPECT_EQ(copy.mark(1, 14), 1);
    EXPECT_EQ(copy.markedCount(), 2);
    SearchBoard assigned;
    assigned = board;
    EXPECT_EQ(assigned.state(), board.state());
    EXPECT_EQ(assigned.excludedColour(), 4);
}

TEST(SearchBoardTest, LargeGroupFillsWithoutRecursionDepthTrouble) {
    // All 300 cells one colour: the count wraps in 8 bits like markedCount (300 - 256).
    BoardSnapshot position = positionFromRows(std::vector<std::string>(15, "11111111111111111111"));
    SearchBoard board;
    board.setState(position);
    // The 44 is the 300 blocks wrapped at 256. The score is worked out from that wrapped count,
    // and collapse then empties every column, leaving lastColumn at -1.
    EXPECT_EQ(board.markGroup(0, 14, FillMode::kMark), 44);
    board.removeGroup(0, 14);
    EXPECT_EQ(board.score(), 44 * 41 + 4);
    board.collapse();
    EXPECT_EQ(board.lastColumn(), -1);
}

TEST(SearchBoardTest, EndOfGameTestAgreesWithTheGamesBoard) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        // 2 + seed % 4 gives positions with 2 to 5 colours. The Game is built from an empty
        // RecordFile and a source that returns 0, then loaded with the same position.
        const BoardSnapshot position = randomPosition(seed, 2 + seed % 4);
        SearchBoard board;
        board.setState(position);
        Game game(RecordFile{}, [] { return 0u; });
        game.setState(position);
        EXPECT_EQ(board.noGroupLeft(), game.noGroupLeft()) << seed;
    }
}

}  // namespace
