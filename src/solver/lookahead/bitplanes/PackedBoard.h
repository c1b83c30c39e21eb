#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "storage/BoardSnapshot.h"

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
    // Every block, whatever its colour.
    const Plane& occupied() const { return planes_[kColours]; }
    int lastColumn() const { return lastColumn_; }

    static int columnOf(int bit) { return bit / kLaneBits; }
    static int rowOf(int bit) { return kRows - 1 - bit % kLaneBits; }
    static int bitOf(int column, int row) { return column * kLaneBits + kRows - 1 - row; }

    // Cells of the plane that have a neighbour in it, within words firstWord..lastWord.
    static Plane paired(const Plane& cells, int firstWord = 0, int lastWord = kWords - 1) {
        Plane result{};
        for (int w = firstWord; w <= lastWord; ++w) {
            const std::uint64_t x = cells[w];
            // Shifts within a word cannot leak between lanes that matter: bit 15 of every
            // lane is clear in `cells`, so whatever lands there is masked away.
            std::uint64_t touching = (x << 1) | (x >> 1) | (x << kLaneBits) | (x >> kLaneBits);
            if (w > 0) {
                touching |= cells[w - 1] >> 48;
            }
            if (w + 1 < kWords) {
                touching |= cells[w + 1] << 48;
            }
            result[w] = x & touching;
        }
        return result;
    }

    // Writes into `group` the cells of `cells` connected to the cell at `bit` through
    // side-by-side neighbours and returns their number.
    static int fill(const Plane& cells, int bit, Plane& group) {
        // Most groups lie within one word and most others within two: spread there first,
        // and only when the group reaches further take the general way.
        const int home = bit / 64;
        const std::uint64_t own = cells[home];
        const auto grow = [own](std::uint64_t x) {
            return (x | (x << 1) | (x >> 1) | (x << kLaneBits) | (x >> kLaneBits)) & own;
        };
        // Most groups are reached within three steps; taking them unconditionally leaves
        // the loop's test mostly one way, where stopping after each step would guess wrong.
        std::uint64_t x = grow(grow(grow(std::uint64_t{1} << (bit % 64))));
        for (;;) {
            const std::uint64_t next = grow(x);
            if (next == x) {
                break;
            }
            x = next;
        }
        const bool right = home + 1 < kWords && ((x >> 48) & cells[home + 1]) != 0;
        const bool left = home > 0 && ((x << 48) & cells[home - 1]) != 0;
        group = Plane{};
        if (!right && !left) {
            group[home] = x;
            return bitCount(x);
        }
        if (right && left) {
            group[home] = x;
            return fillAcrossWords(cells, group, home, home);
        }
        // Two words, a the left one and b the right one; edge lanes meet across them.
        const int leftWord = left ? home - 1 : home;
        std::uint64_t a = left ? 0 : x;
        std::uint64_t b = left ? x : 0;
        const std::uint64_t ownA = cells[leftWord];
        const std::uint64_t ownB = cells[leftWord + 1];
        for (;;) {
            const std::uint64_t nextA =
                (a | (a << 1) | (a >> 1) | (a << kLaneBits) | (a >> kLaneBits) | (b << 48)) & ownA;
            const std::uint64_t nextB =
                (b | (b << 1) | (b >> 1) | (b << kLaneBits) | (b >> kLaneBits) | (a >> 48)) & ownB;
            if (nextA == a && nextB == b) {
                break;
            }
            a = nextA;
            b = nextB;
        }
        group[leftWord] = a;
        group[leftWord + 1] = b;
        const bool further = (leftWord > 0 && ((a << 48) & cells[leftWord - 1]) != 0) ||
                             (leftWord + 2 < kWords && ((b >> 48) & cells[leftWord + 2]) != 0);
        if (!further) {
            return bitCount(a, b);
        }
        return fillAcrossWords(cells, group, leftWord, leftWord + 1);
    }

  private:
    // Spreads `group`, which holds part of a group in words firstWord..lastWord, over the whole
    // group.
    static int fillAcrossWords(const Plane& cells, Plane& group, int firstWord, int lastWord) {
        // Groups are small and mostly stay within one word, so a pass only touches the
        // words that hold the group and crosses into a neighbour word through its edge
        // lanes only.
        for (;;) {
            bool grown = false;
            for (int w = firstWord; w <= lastWord; ++w) {
                const std::uint64_t x = group[w];
                const std::uint64_t next =
                    (x | (x << 1) | (x >> 1) | (x << kLaneBits) | (x >> kLaneBits)) & cells[w];
                if (next != x) {
                    group[w] = next;
                    grown = true;
                }
                if (w + 1 < kWords) {
                    const std::uint64_t right = (next >> 48) & cells[w + 1] & ~group[w + 1];
                    if (right != 0) {
                        group[w + 1] |= right;
                        grown = true;
                        lastWord = w + 1 > lastWord ? w + 1 : lastWord;
                    }
                }
                if (w > 0) {
                    const std::uint64_t left = (next << 48) & cells[w - 1] & ~group[w - 1];
                    if (left != 0) {
                        group[w - 1] |= left;
                        grown = true;
                        firstWord = w - 1 < firstWord ? w - 1 : firstWord;
                    }
                }
            }
            if (!grown) {
                int n = 0;
                for (int w = firstWord; w <= lastWord; ++w) {
                    n += bitCount(group[w]);
                }
                return n;
            }
        }
    }

  public:
    static int count(const Plane& cells) {
        int n = 0;
        for (std::uint64_t word : cells) {
            n += bitCount(word);
        }
        return n;
    }
    // Bit counts without a population-count instruction, which the baseline instruction
    // sets lack and whose library call costs more: per-byte counts first, then one
    // multiplication adds up the bytes, of several words at once where they are summed.
    static std::uint64_t byteCounts(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555'5555'5555'5555ull);
        x = (x & 0x3333'3333'3333'3333ull) + ((x >> 2) & 0x3333'3333'3333'3333ull);
        return (x + (x >> 4)) & 0x0F0F'0F0F'0F0F'0F0Full;
    }
    // At most 31 words: each byte of the sum stays below 256.
    static int sumOfBytes(std::uint64_t byteSums) {
        return static_cast<int>((byteSums * 0x0101'0101'0101'0101ull) >> 56);
    }
    template <class... Words>
    static int bitCount(Words... words) {
        return sumOfBytes((byteCounts(words) + ...));
    }
    // Every cell of each lane in which `x` has a cell.
    static std::uint64_t lanesOf(std::uint64_t x) {
        constexpr std::uint64_t kCells = 0x7FFF'7FFF'7FFF'7FFFull;
        // Adding 0x7FFF to a lane's cells carries into its top bit unless they are all clear.
        const std::uint64_t nonEmpty = (((x & kCells) + kCells) | x) & ~kCells;
        return (nonEmpty >> (kLaneBits - 1)) * kLaneMask;
    }
    // Per lane, the number of its cells, in the lane's low bits.
    static std::uint64_t laneCounts(std::uint64_t x) {
        const std::uint64_t bytes = byteCounts(x);
        return (bytes + (bytes >> 8)) & 0x00FF'00FF'00FF'00FFull;
    }
    // The cells of one column, in the low bits.
    static std::uint64_t lane(const Plane& cells, int column) {
        return (cells[column / 4] >> (column % 4 * kLaneBits)) & kLaneMask;
    }
    // -1 when empty; words below `from` are known to be empty.
    static int lowestBit(const Plane& cells, int from = 0) {
        for (int w = from; w < kWords; ++w) {
            if (cells[w] != 0) {
                return w * 64 + std::countr_zero(cells[w]);
            }
        }
        return -1;
    }
    // The lanes of columns firstColumn..lastColumn (clamped to the board).
    static Plane columns(int firstColumn, int lastColumn) {
        Plane result{};
        firstColumn = firstColumn < 0 ? 0 : firstColumn;
        lastColumn = lastColumn >= kColumns ? kColumns - 1 : lastColumn;
        for (int w = firstColumn / 4; lastColumn >= firstColumn && w <= lastColumn / 4; ++w) {
            const int from = (firstColumn > 4 * w ? firstColumn - 4 * w : 0) * kLaneBits;
            const int to = ((lastColumn < 4 * w + 3 ? lastColumn - 4 * w : 3) + 1) * kLaneBits;
            const std::uint64_t upTo = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
            result[w] = upTo & ~((std::uint64_t{1} << from) - 1) & 0x7FFF'7FFF'7FFF'7FFFull;
        }
        return result;
    }

    // Empties the cells of `group` (all of colour `colour`), lets the blocks above them
    // fall and closes up the columns that became empty.
    void remove(int colour, const Plane& group);
    // The same for a group known to lie within columns firstColumn..lastColumn.
    void remove(int colour, const Plane& group, int firstColumn, int lastColumn);
    // Per column, the cells at or above each set cell.
    static std::uint64_t upward(std::uint64_t x) {
        // A shift by k keeps only what lands k or more bits up within its own lane.
        x |= (x << 1) & 0xFFFE'FFFE'FFFE'FFFEull;
        x |= (x << 2) & 0xFFFC'FFFC'FFFC'FFFCull;
        x |= (x << 4) & 0xFFF0'FFF0'FFF0'FFF0ull;
        x |= (x << 8) & 0xFF00'FF00'FF00'FF00ull;
        return x & 0x7FFF'7FFF'7FFF'7FFFull;
    }

  private:
    // One plane per colour, then the occupied cells.
    std::array<Plane, kColours + 1> planes_{};
    int lastColumn_ = -1;
};
