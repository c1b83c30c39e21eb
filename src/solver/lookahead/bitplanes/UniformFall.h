#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "GroupWalk.h"
#include "KnownGroups.h"
#include "PackedBoard.h"
#include "WordRange.h"

// A fall after which no column closed up (the caller sees to that) and in which every
// column lost at most one run of cells (holds() tells), so that all the blocks that fell in
// a column fell by that run's length. A colour's groups can then only join where two of its
// blocks that fell by different amounts became neighbours: side by side, or where the
// lowest fallen block of a column landed. Works on the Width words from firstWord, which hold every
// block the fall moved and their neighbours.
template <int Width>
class UniformFall {
  public:
    UniformFall(const PackedBoard::Plane& removed, int firstWord) : firstWord_(firstWord) {
        std::uint64_t severalRuns = 0;
        for (int i = 0; i < Width; ++i) {
            const std::uint64_t gone = removed[firstWord + i];
            // At and above the lowest removed cell of each column: where blocks landed.
            landedZone_[i] = PackedBoard::upward(gone);
            drops_[i] = PackedBoard::laneCounts(gone);
            const std::uint64_t runStarts = gone & ~(gone << 1);
            severalRuns |= runStarts & (PackedBoard::upward(runStarts) << 1);
        }
        holds_ = severalRuns == 0;
        for (int i = 0; i < Width; ++i) {
            // Side by side, blocks fell by different amounts where one of them fell and the
            // other did not, or both fell in columns that lost different numbers of cells.
            const std::uint64_t right = toTheRight(landedZone_, i);
            const std::uint64_t otherDrop = PackedBoard::lanesOf(drops_[i] ^ toTheRight(drops_, i));
            sideBySide_[i] = (landedZone_[i] ^ right) | (landedZone_[i] & right & otherDrop);
            landing_[i] = landedZone_[i] & ~(landedZone_[i] << 1);
        }
    }

    bool holds() const { return holds_; }

    // At most what joining groups adds to the potential: of each colour, the groups that
    // held the blocks of its new pairs could at most end up as one.
    int gainBound(const PackedBoard& before, const std::array<PackedBoard::Plane, kColours>& paired,
                  KnownGroups& known, const PackedBoard& after) const {
        int gain = 0;
        for (int k = 0; k < kColours; ++k) {
            wordRange::Words<Width> ends;
            if (newPairs(after.plane(k + 1), ends)) {
                const wordRange::GroupsSum old = known.holding<Width>(
                    before.plane(k + 1), paired[k], k + 1, raised(ends), firstWord_);
                gain += groupWalk::valueOfCount(old.blocks) - old.value;
            }
        }
        return gain;
    }

  private:
    // Word i of the span with each lane replaced by the lane of the column to its right.
    static std::uint64_t toTheRight(const wordRange::Words<Width>& x, int i) {
        return (x[i] >> PackedBoard::kLaneBits) | (i + 1 < Width ? x[i + 1] << 48 : 0);
    }

    // Both blocks of each new pair of `cells` after the fall; false when there is none.
    bool newPairs(const PackedBoard::Plane& cells, wordRange::Words<Width>& ends) const {
        ends = wordRange::Words<Width>{};
        std::uint64_t any = 0;
        for (int i = 0; i < Width; ++i) {
            const std::uint64_t x = cells[firstWord_ + i];
            const std::uint64_t right = (x >> PackedBoard::kLaneBits) |
                                        (i + 1 < Width ? cells[firstWord_ + i + 1] << 48 : 0);
            const std::uint64_t left = x & right & sideBySide_[i];
            const std::uint64_t top = x & (x << 1) & landing_[i];
            ends[i] |= left | (left << PackedBoard::kLaneBits) | top | (top >> 1);
            if (i + 1 < Width) {
                ends[i + 1] |= left >> 48;
            }
            any |= left | top;
        }
        return any != 0;
    }

    // The same blocks before the fall: those that fell were their column's drop higher.
    wordRange::Words<Width> raised(const wordRange::Words<Width>& now) const {
        wordRange::Words<Width> then;
        for (int i = 0; i < Width; ++i) {
            std::uint64_t fell = now[i] & landedZone_[i];
            then[i] = now[i] & ~landedZone_[i];
            while (fell != 0) {
                const int base = std::countr_zero(fell) & ~(PackedBoard::kLaneBits - 1);
                const std::uint64_t lane = PackedBoard::kLaneMask << base;
                then[i] |= (fell & lane) << ((drops_[i] >> base) & 0xFF);
                fell &= ~lane;
            }
        }
        return then;
    }

    int firstWord_;
    bool holds_ = false;
    wordRange::Words<Width> landedZone_;
    // Per lane, the number of cells its column lost.
    wordRange::Words<Width> drops_;
    // The left places of side-by-side pairs whose blocks fell by different amounts, and the
    // places where a column's lowest fallen block landed.
    wordRange::Words<Width> sideBySide_;
    wordRange::Words<Width> landing_;
};
