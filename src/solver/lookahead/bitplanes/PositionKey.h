#pragma once

#include <cstdint>

#include "PackedBoard.h"

// A 64-bit fingerprint of a position's blocks, the exclusive or of one per column, so that
// a move recomputes only the columns it changed. Equal positions have equal keys; unequal
// ones practically never do.
class PositionKey {
  public:
    static std::uint64_t of(const PackedBoard& board);
    // The key of `after`, made from `before` (whose key is `beforeKey`) by removing a group
    // in columns firstColumn..lastColumn.
    static std::uint64_t afterMove(std::uint64_t beforeKey, const PackedBoard& before,
                                   const PackedBoard& after, int firstColumn, int lastColumn);

  private:
    static std::uint64_t ofColumn(const PackedBoard& board, int column);
};
