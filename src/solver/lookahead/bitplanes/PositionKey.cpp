#include "PositionKey.h"

namespace {

// Spreads every input bit over the whole result.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t PositionKey::ofColumn(const PackedBoard& board, int column) {
    // Four colours' cells fill 60 bits; the fifth goes in with the column's index.
    std::uint64_t first = 0;
    for (int colour = 1; colour < kColours; ++colour) {
        first |= PackedBoard::lane(board.plane(colour), column)
                 << ((colour - 1) * (PackedBoard::kLaneBits - 1));
    }
    const std::uint64_t second =
        PackedBoard::lane(board.plane(kColours), column) | static_cast<std::uint64_t>(column) << 16;
    return mix(first ^ mix(second));
}

std::uint64_t PositionKey::of(const PackedBoard& board) {
    std::uint64_t key = 0;
    for (int column = 0; column < kColumns; ++column) {
        key ^= ofColumn(board, column);
    }
    return key;
}

std::uint64_t PositionKey::afterMove(std::uint64_t beforeKey, const PackedBoard& before,
                                     const PackedBoard& after, int firstColumn, int lastColumn) {
    if (after.lastColumn() != before.lastColumn()) {
        // Columns closed up and every column right of the gap moved.
        return of(after);
    }
    std::uint64_t key = beforeKey;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        key ^= ofColumn(before, column) ^ ofColumn(after, column);
    }
    return key;
}
