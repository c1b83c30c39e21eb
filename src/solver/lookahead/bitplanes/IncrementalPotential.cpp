#include "IncrementalPotential.h"

#include <algorithm>

#include "GroupWalk.h"
#include "UniformFall.h"
#include "WordRange.h"

using wordRange::Words;

// The blocks a removal let fall, in the Width words from firstWord, and per colour what
// the groups they left or joined were worth. Worked out in two phases: first a bound on the
// potential after the fall (the groups that fallen blocks left or now touch, filled on the
// old planes, could at most end up as one group per colour), then, only when that bound
// can beat the floor, the exact potential from the new groups they became.
template <int Width>
class IncrementalPotential::Fall {
  public:
    Fall(const Before& before, const Removed& removed, const PackedBoard& after, int firstWord)
        : before_(before), after_(after), firstWord_(firstWord) {
        anyFell_ = 0;
        for (int i = 0; i < Width; ++i) {
            // The blocks above the lowest removed cell of each column fall.
            const std::uint64_t gone = removed.cells[firstWord + i];
            const std::uint64_t above = PackedBoard::upward(gone);
            fellFrom_[i] = above & ~gone & before.board.occupied()[firstWord + i];
            fellTo_[i] = above & after.occupied()[firstWord + i];
            anyFell_ |= fellFrom_[i];
        }
    }

    bool anyFell() const { return anyFell_ != 0; }

    // Phase one: `potential` (the potential before, less the removed group) plus at most
    // what the changed groups can add.
    int bound(int potential) {
        int bound = potential;
        changedCount_ = 0;
        for (int k = 0; k < kColours; ++k) {
            const PackedBoard::Plane& cellsBefore = before_.board.plane(k + 1);
            const PackedBoard::Plane& cellsAfter = after_.plane(k + 1);
            const PackedBoard::Plane& pairedBefore = before_.paired[k];
            Words<Width>& fallen = fallenOf_[k];
            Words<Width> landed;
            std::uint64_t any = 0;
            for (int i = 0; i < Width; ++i) {
                fallen[i] = fellFrom_[i] & cellsBefore[firstWord_ + i];
                landed[i] = fellTo_[i] & cellsAfter[firstWord_ + i];
                any |= fallen[i];
            }
            if (any == 0) {
                continue;
            }
            const Words<Width> nearLanded = wordRange::spread<Width>(landed);
            // Blocks that fell with a neighbour of their colour before, or have one now.
            Words<Width> holders;
            std::uint64_t touching = 0;
            for (int i = 0; i < Width; ++i) {
                const std::uint64_t nowNext = nearLanded[i] & cellsAfter[firstWord_ + i];
                // Those of them that stayed where they were are at the same place before.
                holders[i] = fallen[i] | (nowNext & ~landed[i]);
                touching |= nowNext | (fallen[i] & pairedBefore[firstWord_ + i]);
            }
            if (touching == 0) {
                // Lone blocks that fell and landed alone: nothing of this colour changed.
                continue;
            }
            const wordRange::GroupsSum old =
                before_.known.holding<Width>(cellsBefore, pairedBefore, k + 1, holders, firstWord_);
            valueBefore_[k] = old.value;
            changedColours_[changedCount_++] = k;
            bound += groupWalk::valueOfCount(old.blocks) - old.value;
        }
        return bound;
    }

    // Phase two, after bound: the groups found there become the landed blocks' groups now,
    // the groups of blocks that stayed next to a fallen block, before or after, and what is
    // left of the rest.
    int exact(int potential, KnownGroups* afterKnown) const {
        PackedBoard::Plane group;
        for (int c = 0; c < changedCount_; ++c) {
            const int k = changedColours_[c];
            const PackedBoard::Plane& cellsBefore = before_.board.plane(k + 1);
            const PackedBoard::Plane& cellsAfter = after_.plane(k + 1);
            const Words<Width>& fallen = fallenOf_[k];
            const Words<Width> nearFallen = wordRange::spread<Width>(fallen);
            Words<Width> landed;
            for (int i = 0; i < Width; ++i) {
                landed[i] = fellTo_[i] & cellsAfter[firstWord_ + i];
            }
            const Words<Width> nearLanded = wordRange::spread<Width>(landed);
            const PackedBoard::Plane pairedAfter =
                PackedBoard::paired(cellsAfter, firstWord_, firstWord_ + Width - 1);
            Words<Width> starts;
            for (int i = 0; i < Width; ++i) {
                const std::uint64_t stayed =
                    ((nearLanded[i] & cellsAfter[firstWord_ + i]) |
                     (nearFallen[i] & cellsBefore[firstWord_ + i] & ~fallen[i])) &
                    ~landed[i];
                starts[i] = (landed[i] | stayed) & pairedAfter[firstWord_ + i];
            }
            int value = 0;
            for (int bit = wordRange::lowestBit<Width>(starts, firstWord_); bit >= 0;
                 bit = wordRange::lowestBit<Width>(starts, firstWord_)) {
                if (afterKnown != nullptr) {
                    const KnownGroups::Group& known = afterKnown->fill(cellsAfter, k + 1, bit);
                    value += known.value;
                    wordRange::takeAway<Width>(starts, known.cells, firstWord_);
                } else {
                    value += groupWalk::valueOfCount(PackedBoard::fill(cellsAfter, bit, group));
                    wordRange::takeAway<Width>(starts, group, firstWord_);
                }
            }
            potential += value - valueBefore_[k];
        }
        return potential;
    }

  private:
    const Before& before_;
    const PackedBoard& after_;
    int firstWord_;
    std::uint64_t anyFell_;
    Words<Width> fellFrom_;
    Words<Width> fellTo_;
    // Per colour that changes: the blocks that fell, and what the groups holding them and
    // the blocks they now touch were worth before.
    std::array<Words<Width>, kColours> fallenOf_;
    std::array<int, kColours> valueBefore_;
    std::array<int, kColours> changedColours_;
    int changedCount_ = 0;
};

int IncrementalPotential::after(const Before& before, const Removed& removed,
                                const PackedBoard& after, int floor, KnownGroups* afterKnown) {
    if (after.lastColumn() != before.board.lastColumn()) {
        // Columns closed up and brought groups together across the gap; rare enough to count
        // everything afresh.
        return groupWalk::potentialOf(after);
    }
    // Everything a fallen block touches, before or after, lies within the removed group's
    // columns and one more on each side; the work is done on just the words that hold them.
    const int firstWord = std::max(removed.firstColumn - 1, 0) / 4;
    const int lastWord = std::min(removed.lastColumn + 1, kColumns - 1) / 4;
    switch (lastWord - firstWord) {
        case 0:
            return afterFall<1>(before, removed, after, floor, afterKnown, firstWord);
        case 1:
            return afterFall<2>(before, removed, after, floor, afterKnown, firstWord);
        case 2:
            return afterFall<3>(before, removed, after, floor, afterKnown, firstWord);
        case 3:
            return afterFall<4>(before, removed, after, floor, afterKnown, firstWord);
        default:
            return afterFall<5>(before, removed, after, floor, afterKnown, firstWord);
    }
}

template <int Width>
int IncrementalPotential::afterFall(const Before& before, const Removed& removed,
                                    const PackedBoard& after, int floor, KnownGroups* afterKnown,
                                    int firstWord) {
    Fall<Width> fall(before, removed, after, firstWord);
    const int potential = before.potential - removed.value;
    if (!fall.anyFell()) {
        return potential;
    }
    if (floor != kNoFloor) {
        // When every column lost one run of cells, a cheaper bound comes first.
        const UniformFall<Width> uniform(removed.cells, firstWord);
        if (uniform.holds()) {
            const int bound =
                potential + uniform.gainBound(before.board, before.paired, before.known, after);
            if (bound <= floor) {
                return bound;
            }
            // The exact potential follows; that bound was the tighter one.
            floor = kNoFloor;
        }
    }
    const int bound = fall.bound(potential);
    if (bound <= floor) {
        return bound;
    }
    return fall.exact(potential, afterKnown);
}
