// Position keys: a key worked out from the move equals the one worked out afresh, and
// different positions get different keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "Positions.h"
#include "solver/lookahead/bitplanes/PackedBoard.h"
#include "solver/lookahead/bitplanes/PositionKey.h"

namespace {

// Plays random games on the packed board, updating the key after each removal with afterMove and
// checking it against PositionKey::of. The map ties each key to the planes of colours 1 to
// kColours, so a key that comes back with different blocks fails.
TEST(PositionKeyTest, AKeyAfterAMoveEqualsTheKeyWorkedOutAfresh) {
    std::mt19937 random(11);
    using Blocks = std::array<PackedBoard::Plane, kColours>;
    std::map<std::uint64_t, Blocks> seen;
    int closings = 0;
    for (unsigned seed = 0; seed < 100; ++seed) {
        PackedBoard board;
        board.load(randomPosition(seed, 2 + seed % 4));
        std::uint64_t key = PositionKey::of(board);
        for (;;) {
            // Some block with a neighbour of its colour, and its group.
            std::vector<std::pair<int, int>> paired;
            for (int colour = 1; colour <= kColours; ++colour) {
                // paired gives the cells of one colour that have a neighbour of that colour. All
                // kWords * 64 bits are scanned, and each hit is kept as a colour and bit.
                const PackedBoard::Plane cells = PackedBoard::paired(board.plane(colour));
                for (int bit = 0; bit < PackedBoard::kWords * 64; ++bit) {
                    if ((cells[bit / 64] >> (bit % 64) & 1) != 0) {
                        paired.emplace_back(colour, bit);
                    }
                }
            }
            // A game ends when no colour has such a cell.
            if (paired.empty()) {
                break;
            }
            const auto [colour, bit] = paired[random() % paired.size()];
            PackedBoard::Plane group;
            PackedBoard::fill(board.plane(colour), bit, group);
            // The group's column span starts empty (kColumns and -1) and is narrowed to the
            // group's columns by min and max. afterMove receives it together with the boards
            // before and after the removal.
            int first = kColumns;
            int last = -1;
            for (int b = 0; b < PackedBoard::kWords * 64; ++b) {
                if ((group[b / 64] >> (b % 64) & 1) != 0) {
                    first = std::min(first, PackedBoard::columnOf(b));
                    last = std::max(last, PackedBoard::columnOf(b));
                }
            }
            // The board before the removal is kept, because afterMove needs both boards.
            const PackedBoard before = board;
            board.remove(colour, group);
            // Counts moves that changed lastColumn. Over 100 are expected, so the key update is
            // tested on closing columns too.
            closings += board.lastColumn() != before.lastColumn();
            key = PositionKey::afterMove(key, before, board, first, last);
            ASSERT_EQ(key, PositionKey::of(board)) << "seed " << seed;
            // A key seen before belongs to the same blocks.
            Blocks blocks;
            for (int k = 1; k <= kColours; ++k) {
                blocks[k - 1] = board.plane(k);
            }
            // emplace finds an existing entry when the key has been seen; that entry's blocks must
            // then equal the current ones.
            const auto [entry, added] = seen.emplace(key, blocks);
            ASSERT_TRUE(added || entry->second == blocks) << "seed " << seed;
        }
    }
    EXPECT_GT(closings, 100);
    // More than 1000 distinct keys give the collision check many positions to cover.
    EXPECT_GT(seen.size(), 1000u);
}

}  // namespace
