#include "PackedBoard.h"

#include <algorithm>
#include <bit>

void PackedBoard::load(const BoardSnapshot& position) {
    planes_ = {};
    lastColumn_ = position.lastColumn;
    for (int c = 0; c <= lastColumn_ && c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int colour = position.cell(c, r);
            if (colour >= 1 && colour <= kColours) {
                const int bit = bitOf(c, r);
                planes_[colour - 1][bit / 64] |= std::uint64_t{1} << (bit % 64);
                planes_[kColours][bit / 64] |= std::uint64_t{1} << (bit % 64);
            }
        }
    }
}

namespace {

// Drops the lane of `column`; the lanes right of it move one lane down.
void dropLane(PackedBoard::Plane& plane, int column) {
    const int w = column / 4;
    const int shift = column % 4 * PackedBoard::kLaneBits;
    const std::uint64_t keep = shift == 0 ? 0 : (std::uint64_t{1} << shift) - 1;
    std::uint64_t above = shift == 48 ? 0 : (plane[w] >> (shift + 16)) << shift;
    plane[w] = (plane[w] & keep) | above;
    for (int i = w; i < PackedBoard::kWords; ++i) {
        if (i + 1 < PackedBoard::kWords) {
            plane[i] |= (plane[i + 1] & 0xFFFF) << 48;
            plane[i + 1] >>= 16;
        }
    }
}

}  // namespace

void PackedBoard::remove(int colour, const Plane& group) {
    remove(colour, group, 0, kColumns - 1);
}

void PackedBoard::remove(int colour, const Plane& group, int firstColumn, int lastColumn) {
    const int firstWord = firstColumn / 4;
    const int lastWord = lastColumn / 4;
    Plane& own = planes_[colour - 1];
    for (int w = firstWord; w <= lastWord; ++w) {
        own[w] &= ~group[w];
    }
    int emptied[kColumns];
    int emptiedCount = 0;
    for (int w = firstWord; w <= lastWord; ++w) {
        std::uint64_t holes = group[w];
        // Close the holes a run at a time from the highest one down, so that the lower
        // holes' bit positions stay valid while the cells above them move down. A removed
        // group mostly leaves one run per column. The blocks move within their words; no
        // lane is taken out and put back.
        std::uint64_t closedLanes = 0;
        while (holes != 0) {
            const int top = 63 - std::countl_zero(holes);
            const std::uint64_t lane = std::uint64_t{0xFFFF} << (top / kLaneBits * kLaneBits);
            const std::uint64_t gaps = ~holes & lane & ((std::uint64_t{1} << top) - 1);
            const int start = gaps == 0 ? top / kLaneBits * kLaneBits : 64 - std::countl_zero(gaps);
            const int length = top + 1 - start;
            const std::uint64_t above = lane & ~((std::uint64_t{2} << top) - 1);
            const std::uint64_t keep = ~lane | (lane & ((std::uint64_t{1} << start) - 1));
            holes &= ~lane | ((std::uint64_t{1} << start) - 1);
            for (Plane& plane : planes_) {
                plane[w] = (plane[w] & keep) | ((plane[w] & above) >> length);
            }
            closedLanes |= lane;
        }
        // A column whose last block went is closed up below.
        for (std::uint64_t lanes = closedLanes; lanes != 0;) {
            const int base = std::countr_zero(lanes);
            const std::uint64_t lane = std::uint64_t{0xFFFF} << base;
            if ((planes_[kColours][w] & lane) == 0) {
                emptied[emptiedCount++] = (w * 64 + base) / kLaneBits;
            }
            lanes &= ~lane;
        }
    }
    for (int i = emptiedCount - 1; i >= 0; --i) {
        for (Plane& plane : planes_) {
            dropLane(plane, emptied[i]);
        }
    }
    lastColumn_ -= emptiedCount;
}
