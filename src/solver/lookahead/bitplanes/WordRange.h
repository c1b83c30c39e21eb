#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "PackedBoard.h"

// Work confined to the few words of a bit plane that a move changed: the Width words from
// word firstWord, kept in a Words<Width> whose word i is the plane's word firstWord + i.
namespace wordRange {

template <int Width>
using Words = std::array<std::uint64_t, Width>;

// The cells next to those of `of` that lie within the range: cells of `of` whose neighbours
// all lie there (or off the board) get all of them. Cells outside the board and the clear
// bit of each lane may be set too: mask the result with a plane.
template <int Width>
Words<Width> spread(const Words<Width>& of) {
    Words<Width> result;
    for (int i = 0; i < Width; ++i) {
        const std::uint64_t x = of[i];
        result[i] = (x << 1) | (x >> 1) | (x << PackedBoard::kLaneBits) |
                    (x >> PackedBoard::kLaneBits) | (i > 0 ? of[i - 1] >> 48 : 0) |
                    (i + 1 < Width ? of[i + 1] << 48 : 0);
    }
    return result;
}

// The lowest cell, -1 when there is none.
template <int Width>
int lowestBit(const Words<Width>& cells, int firstWord) {
    for (int i = 0; i < Width; ++i) {
        if (cells[i] != 0) {
            return (firstWord + i) * 64 + std::countr_zero(cells[i]);
        }
    }
    return -1;
}

// `cells` lose the cells of `gone`.
template <int Width>
void takeAway(Words<Width>& cells, const PackedBoard::Plane& gone, int firstWord) {
    for (int i = 0; i < Width; ++i) {
        cells[i] &= ~gone[firstWord + i];
    }
}

struct GroupsSum {
    int blocks;
    int value;
};

}  // namespace wordRange
