#pragma once

#include "PackedBoard.h"
#include "engine/Board.h"

// The walk over every group of two or more blocks of a position, colour by colour, each
// group found once from its lowest cell in the board's bit order. The look-ahead and the
// analysis both look at positions this way.
namespace groupWalk {

// Calls visit(colour, cells, blocks, firstBit) for every group.
template <class Visit>
void forEachGroup(const PackedBoard& board, Visit visit) {
    PackedBoard::Plane group;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = board.plane(colour);
        // Each group has a block with a neighbour of its colour; those not yet in a group
        // found are where the next one starts.
        PackedBoard::Plane starts = PackedBoard::paired(cells);
        for (int bit = PackedBoard::lowestBit(starts); bit >= 0;
             bit = PackedBoard::lowestBit(starts, bit / 64)) {
            const int blocks = PackedBoard::fill(cells, bit, group);
            for (int w = 0; w < PackedBoard::kWords; ++w) {
                starts[w] &= ~group[w];
            }
            visit(colour, group, blocks, bit);
        }
    }
}

// A group's value from its count of blocks, which is 8-bit like the board's markedCount.
inline int valueOfCount(int blocks) {
    return Board::valueOf(static_cast<std::int8_t>(blocks));
}

// The summed value of every group: the potential, as the computer values a position.
inline int potentialOf(const PackedBoard& board) {
    int sum = 0;
    forEachGroup(board, [&sum](int, const PackedBoard::Plane&, int blocks, int) {
        sum += valueOfCount(blocks);
    });
    return sum;
}

}  // namespace groupWalk
