// The bit-plane board's fills against a plain search over the cells, for groups within one
// word, across two and across more; and the upward spread the leaves' shortcut relies on.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Positions.h"
#include "solver/lookahead/SearchBoard.h"
#include "solver/lookahead/bitplanes/PackedBoard.h"

namespace {

// The cells of the group holding (column, row), found one neighbour at a time.
PackedBoard::Plane plainGroup(const BoardSnapshot& position, int column, int row) {
    PackedBoard::Plane group{};
    const int colour = position.cell(column, row);
    std::vector<std::pair<int, int>> open{{column, row}};
    auto add = [&](int c, int r) {
        const int bit = PackedBoard::bitOf(c, r);
        group[bit / 64] |= std::uint64_t{1} << (bit % 64);
    };
    auto has = [&](int c, int r) {
        const int bit = PackedBoard::bitOf(c, r);
        return (group[bit / 64] >> (bit % 64) & 1) != 0;
    };
    add(column, row);
    while (!open.empty()) {
        const auto [c, r] = open.back();
        open.pop_back();
        const int dc[] = {0, 0, -1, 1};
        const int dr[] = {-1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const int nc = c + dc[i];
            const int nr = r + dr[i];
            if (nc >= 0 && nc <= position.lastColumn && nr >= 0 && nr < kRows &&
                position.cell(nc, nr) == colour && !has(nc, nr)) {
                add(nc, nr);
                open.emplace_back(nc, nr);
            }
        }
    }
    return group;
}

TEST(PackedBoardTest, FillFindsTheSameGroupAsAPlainSearch) {
    int words[PackedBoard::kWords + 1] = {};
    for (unsigned seed = 0; seed < 150; ++seed) {
        // Two colours make groups that run across many columns, five mostly small ones.
        const BoardSnapshot position = randomPosition(seed, 2 + seed % 4);
        PackedBoard board;
        board.load(position);
        for (int c = 0; c <= position.lastColumn; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const int colour = position.cell(c, r);
                if (colour == 0) {
                    continue;
                }
                PackedBoard::Plane group;
                const int n =
                    PackedBoard::fill(board.plane(colour), PackedBoard::bitOf(c, r), group);
                const PackedBoard::Plane expected = plainGroup(position, c, r);
                ASSERT_EQ(group, expected) << "seed " << seed << " cell " << c << "," << r;
                ASSERT_EQ(n, PackedBoard::count(expected));
                int used = 0;
                for (std::uint64_t word : group) {
                    used += word != 0;
                }
                ++words[used];
            }
        }
    }
    // Groups within one word, across two and across more all came up.
    EXPECT_GT(words[1], 1000);
    EXPECT_GT(words[2], 1000);
    EXPECT_GT(words[3], 100);
}

// Removing a group from the planes lets blocks fall and columns close up exactly as the
// search board's removal and collapse do, and the plane of all blocks follows.
TEST(PackedBoardTest, RemovalMatchesTheSearchBoard) {
    std::mt19937 random(5);
    int closings = 0;
    for (unsigned seed = 0; seed < 200; ++seed) {
        SearchBoard board;
        board.setState(randomPosition(seed, 2 + seed % 4));
        for (int move = 0; !board.noGroupLeft(); ++move) {
            PackedBoard planes;
            planes.load(board.state());
            std::vector<std::pair<int, int>> paired;
            for (int c = 0; c <= board.lastColumn(); ++c) {
                for (int r = 0; r < kRows; ++r) {
                    const int colour = board.cell(c, r);
                    if (colour != 0 &&
                        ((r > 0 && board.cell(c, r - 1) == colour) ||
                         (c < board.lastColumn() && board.cell(c + 1, r) == colour))) {
                        paired.emplace_back(c, r);
                    }
                }
            }
            const auto [column, row] = paired[random() % paired.size()];
            const int colour = board.cell(column, row);
            PackedBoard::Plane group;
            PackedBoard::fill(planes.plane(colour), PackedBoard::bitOf(column, row), group);
            planes.remove(colour, group);
            const int columnsBefore = board.lastColumn();
            board.removeGroup(column, row);
            board.collapse();
            closings += board.lastColumn() != columnsBefore;
            PackedBoard expected;
            expected.load(board.state());
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " move " << move);
            ASSERT_EQ(planes.lastColumn(), expected.lastColumn());
            for (int k = 1; k <= kColours; ++k) {
                ASSERT_EQ(planes.plane(k), expected.plane(k)) << "colour " << k;
            }
            ASSERT_EQ(planes.occupied(), expected.occupied());
        }
    }
    EXPECT_GT(closings, 500);
}

TEST(PackedBoardTest, UpwardSpreadsWithinEachColumnOnly) {
    struct Case {
        std::uint64_t cells;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {0, 0},
        {0x0001, 0x7FFF},                                      // the bottom cell: the column
        {0x4000, 0x4000},                                      // the top cell: itself
        {0x0010'0000'0000'0000ull, 0x7FF0'0000'0000'0000ull},  // the fourth column
        {0x0000'0000'4000'0100ull, 0x0000'0000'4000'7F00ull},  // no carry into the next lane
        {0x0008'0000'0001'0020ull, 0x7FF8'0000'7FFF'7FE0ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackedBoard::upward(c.cells), c.expected) << std::hex << c.cells;
    }
}

}  // namespace
