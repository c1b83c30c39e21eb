// The bit-plane board's test for removals that move no other block, which lets the
// look-ahead take such a leaf's potential without making the move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Positions.h"
#include "solver/PackedBoard.h"

namespace {

// Loads the snapshot into a fresh PackedBoard and returns it by value, so each test owns its
// board.
PackedBoard packed(const BoardSnapshot& position) {
    PackedBoard board;
    board.load(position);
    return board;
}

// Builds the group as a plane: `fill` spreads from the bit of (column, row) through the plane of
// that cell's colour.
PackedBoard::Plane groupAt(const PackedBoard& board, const BoardSnapshot& position, int column,
                           int row) {
    PackedBoard::Plane group{};
    PackedBoard::fill(board.plane(position.cell(column, row)), PackedBoard::bitOf(column, row),
                      group);
    return group;
}

// One hand-made case: the text rows, the cell the group starts from, and the answer `stillWithout`
// must give.
struct StillCase {
    const char* name;
    std::vector<std::string> rows;
    int column;
    int row;
    bool still;
};

// Rows are bottom-aligned, so row 14 is the bottom. In the first case column 0 holds 1, 1, 2 from
// row 12 down. The group at (0,12) is those two 1s, with nothing above them, so it is still. In
// "empties the last columns" the 1s fill columns 1 and 2 entirely, so no column has to shift left.
TEST(SearchPackedBoardTest, RemovalsThatMoveNothingAreRecognised) {
    const StillCase cases[] = {
        {"pair on top of a column", {"1.", "12", "21"}, 0, 12, true},
        {"block above the group falls", {"2.", "12", "11"}, 0, 13, false},
        {"group with a hole under a block of its own column", {"1", "2", "1"}, 0, 14, false},
        {"row across the tops of three columns", {"111", "232"}, 1, 13, true},
        {"row with one column taller", {".3.", "111", "232"}, 0, 13, false},
        {"empties a column with columns to its right", {"112", "112"}, 0, 14, false},
        {"empties the last columns", {"211", "311"}, 1, 14, true},
        {"empties a middle column, the last stays", {"212", "313"}, 1, 14, false},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const StillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardSnapshot position = positionFromRows(c.rows);
        const PackedBoard board = packed(position);
        EXPECT_EQ(board.stillWithout(groupAt(board, position, c.column, c.row)), c.still);
    }
}

// Property check. `stillWithout` must be true exactly when `remove` leaves every colour plane
// equal to the old one, with only the group's bits cleared in the group's own colour.
TEST(SearchPackedBoardTest, StillMeansTheRemovalChangesOnlyTheGroupsOwnCells) {
    int still = 0;
    int moving = 0;
    // The second argument to `randomPosition` cycles through 2, 3, 4 and 5 as the seed grows.
    for (unsigned seed = 0; seed < 200; ++seed) {
        const BoardSnapshot position = randomPosition(seed, 2 + seed % 4);
        const PackedBoard board = packed(position);
        for (int c = 0; c <= position.lastColumn; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const int colour = position.cell(c, r);
                if (colour == 0) {
                    continue;
                }
                const PackedBoard::Plane group = groupAt(board, position, c, r);
                // Copies the board so the untouched original stays available for comparison.
                PackedBoard after = board;
                after.remove(colour, group);
                bool unchanged = true;
                for (int k = 1; k <= kColours; ++k) {
                    for (int w = 0; w < PackedBoard::kWords; ++w) {
                        // This is the expected plane after a still removal. The removed colour
                        // loses the group bits; every other colour keeps all of its bits.
                        const std::uint64_t left =
                            board.plane(k)[w] & (k == colour ? ~group[w] : ~std::uint64_t{0});
                        unchanged = unchanged && after.plane(k)[w] == left;
                    }
                }
                // ASSERT stops at the first disagreement, and the message names the seed and cell
                // to reproduce it.
                ASSERT_EQ(board.stillWithout(group), unchanged)
                    << "seed " << seed << " cell " << c << "," << r;
                (unchanged ? still : moving) += 1;
            }
        }
    }
    // Both answers occur often enough to mean something.
    EXPECT_GT(still, 1000);
    EXPECT_GT(moving, 1000);
}

}  // namespace
