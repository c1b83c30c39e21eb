#pragma once

#include <array>
#include <cstdint>

#include "GroupWalk.h"
#include "PackedBoard.h"
#include "WordRange.h"

// The groups of one position filled so far, by colour. The moves tried from a position
// keep asking for the groups around the columns they change, mostly the same few; each
// is filled once and then found by its cells. Forget them when the position changes.
class KnownGroups {
  public:
    struct Group {
        PackedBoard::Plane cells;
        int blocks;
        int value;
    };
    // No colour has more groups of two or more blocks.
    static constexpr int kMaxPerColour = kCellCount / 2;

    void clear() { counts_.fill(0); }
    int count(int colour) const { return counts_[colour - 1]; }
    const Group& at(int colour, int i) const { return groups_[colour - 1][i]; }

    // Fills the group of `cells`, the plane of `colour`, that holds the cell at `bit`, and
    // keeps it; the caller knows that it is not kept yet.
    const Group& fill(const PackedBoard::Plane& cells, int colour, int bit) {
        Group& group = groups_[colour - 1][counts_[colour - 1]++];
        group.blocks = PackedBoard::fill(cells, bit, group.cells);
        group.value = groupWalk::valueOfCount(group.blocks);
        return group;
    }
    // Keeps a group of `blocks` blocks of `colour` filled elsewhere, not kept yet.
    const Group& keep(const PackedBoard::Plane& cells, int blocks, int colour) {
        Group& group = groups_[colour - 1][counts_[colour - 1]++];
        group = Group{cells, blocks, groupWalk::valueOfCount(blocks)};
        return group;
    }

    // The groups of `cells`, the plane of `colour`, that hold the blocks of `holders` (the
    // Width words from firstWord): their blocks and their summed value. Lone blocks count one block
    // and nothing of value; `paired` tells them apart.
    template <int Width>
    wordRange::GroupsSum holding(const PackedBoard::Plane& cells, const PackedBoard::Plane& paired,
                                 int colour, wordRange::Words<Width> holders, int firstWord) {
        std::uint64_t loneBytes = 0;
        std::uint64_t any = 0;
        for (int i = 0; i < Width; ++i) {
            loneBytes += PackedBoard::byteCounts(holders[i] & ~paired[firstWord + i]);
            holders[i] &= paired[firstWord + i];
            any |= holders[i];
        }
        wordRange::GroupsSum sum{PackedBoard::sumOfBytes(loneBytes), 0};
        if (any != 0) {
            // Whether a known group holds one of them is anybody's guess: no branch on it.
            const int known = count(colour);
            for (int g = 0; g < known; ++g) {
                const Group& group = at(colour, g);
                std::uint64_t hit = 0;
                for (int i = 0; i < Width; ++i) {
                    hit |= group.cells[firstWord + i] & holders[i];
                }
                const std::uint64_t holds = 0 - static_cast<std::uint64_t>(hit != 0);
                sum.blocks += group.blocks & static_cast<int>(holds);
                sum.value += group.value & static_cast<int>(holds);
                for (int i = 0; i < Width; ++i) {
                    holders[i] &= ~(group.cells[firstWord + i] & holds);
                }
            }
        }
        for (int bit = wordRange::lowestBit<Width>(holders, firstWord); bit >= 0;
             bit = wordRange::lowestBit<Width>(holders, firstWord)) {
            const Group& group = fill(cells, colour, bit);
            sum.blocks += group.blocks;
            sum.value += group.value;
            wordRange::takeAway<Width>(holders, group.cells, firstWord);
        }
        return sum;
    }

  private:
    std::array<std::array<Group, kMaxPerColour>, kColours> groups_;
    std::array<int, kColours> counts_{};
};
