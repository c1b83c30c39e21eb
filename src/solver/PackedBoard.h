#pragma once

#include <array>
#include <cstdint>

#include "engine/BoardSnapshot.h"

// The position as one bit plane per colour, for the look-ahead's fills. Each column takes
// a 16-bit lane (bit 0 is the bottom row, bit 15 stays clear), four columns to a 64-bit
// word. With this order the lowest set bit is the first cell in the search's scan order
// (leftmost column, lowest cell), and a whole group is found with a few word operations.
class PackedBoard {
  public:
    static constexpr int kWords = 5;
    static constexpr int kLaneBits = 16;
    using Plane = std::array<std::uint64_t, kWords>;

    static constexpr std::uint64_t kLaneMask = 0x7FFF;
    // Cells whose column + row is even: even columns have odd rows from the top when
    // counted from the bottom row 14, so their bits sit at even heights, odd columns at odd.
    static constexpr std::uint64_t kEvenCells = 0x2AAA'5555'2AAA'5555ull;

    void load(const BoardSnapshot& position);

    const Plane& plane(int colour) const { return planes_[colour - 1]; }
    int lastColumn() const { return lastColumn_; }

    static int columnOf(int bit) { return bit / kLaneBits; }
    static int rowOf(int bit) { return kRows - 1 - bit % kLaneBits; }
    static int bitOf(int column, int row) { return column * kLaneBits + kRows - 1 - row; }

    // Cells of the plane that have a neighbour in it.
    static Plane paired(const Plane& cells);
    // The cells of `cells` connected to `seed` through side-by-side neighbours.
    static Plane fill(const Plane& cells, Plane seed);
    static int count(const Plane& cells);
    static int lowestBit(const Plane& cells);  // -1 when empty
    static bool empty(const Plane& cells);
    static int firstColumn(const Plane& cells);
    static int lastColumnOf(const Plane& cells);
    // The lanes of columns lo..hi (clamped to the board).
    static Plane columns(int lo, int hi);

    // Empties the cells of `group` (all of colour `colour`), lets the blocks above them
    // fall and closes up the columns that became empty.
    void remove(int colour, const Plane& group);

  private:
    std::array<Plane, kColours> planes_{};
    int lastColumn_ = -1;
};
