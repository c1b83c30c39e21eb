#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "PackedBoard.h"
#include "solver/lookahead/SearchBoard.h"

// Work confined to the few words of a bit plane that a move changed: the Span words from
// word lo, kept in a Words<Span> whose word i is the plane's word lo + i.
namespace spanWords {

template <int Span>
using Words = std::array<std::uint64_t, Span>;

// Group counts are 8-bit like the board's markedCount.
inline int valueOfCount(int n) {
    return SearchBoard::valueOf(static_cast<std::int8_t>(n));
}

// The cells next to those of `of` that lie within the span: cells of `of` whose neighbours
// all lie there (or off the board) get all of them. Cells outside the board and the clear
// bit of each lane may be set too: mask the result with a plane.
template <int Span>
Words<Span> spread(const Words<Span>& of) {
    Words<Span> result;
    for (int i = 0; i < Span; ++i) {
        const std::uint64_t x = of[i];
        result[i] = (x << 1) | (x >> 1) | (x << PackedBoard::kLaneBits) |
                    (x >> PackedBoard::kLaneBits) | (i > 0 ? of[i - 1] >> 48 : 0) |
                    (i + 1 < Span ? of[i + 1] << 48 : 0);
    }
    return result;
}

// The lowest cell, -1 when there is none.
template <int Span>
int lowestBit(const Words<Span>& cells, int lo) {
    for (int i = 0; i < Span; ++i) {
        if (cells[i] != 0) {
            return (lo + i) * 64 + std::countr_zero(cells[i]);
        }
    }
    return -1;
}

// `cells` lose the cells of `gone`.
template <int Span>
void takeAway(Words<Span>& cells, const PackedBoard::Plane& gone, int lo) {
    for (int i = 0; i < Span; ++i) {
        cells[i] &= ~gone[lo + i];
    }
}

struct GroupsSum {
    int blocks;
    int value;
};

}  // namespace spanWords
