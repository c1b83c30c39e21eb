#include "MoveSearch.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "bitplanes/EvenFall.h"
#include "bitplanes/PositionKey.h"
#include "bitplanes/SpanWords.h"

namespace {

using spanWords::valueOfCount;
using spanWords::Words;

constexpr int kDeepestPly = MoveSearch::kMaxGroups + 1;

// Words lo..hi of `cells` lose the cells of `gone`.
void takeAway(PackedBoard::Plane& cells, const PackedBoard::Plane& gone, int lo = 0,
              int hi = PackedBoard::kWords - 1) {
    for (int w = lo; w <= hi; ++w) {
        cells[w] &= ~gone[w];
    }
}

CandidateMove candidateAt(int bit, int value) {
    return CandidateMove{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                         static_cast<std::int8_t>(PackedBoard::rowOf(bit)),
                         static_cast<std::int16_t>(value)};
}

}  // namespace

MoveSearch::MoveSearch(SearchBoard& board) : board_(board), moveResults_(kResultSlots) {
    prepare(4);
}

void MoveSearch::prepare(int depth) {
    // A ply removes a group, so no line of play is longer than the number of groups.
    const auto needed = static_cast<std::size_t>(std::clamp(depth, 0, kDeepestPly) + 1);
    if (plies_.size() < needed) {
        plies_.resize(needed);
    }
}

MoveSearch::Group MoveSearch::describe(const PackedBoard::Plane& cells, int n, int colour) {
    // Groups are small: only the words they occupy are looked at.
    int lo = 0;
    while (cells[lo] == 0) {
        ++lo;
    }
    int hi = PackedBoard::kWords - 1;
    while (cells[hi] == 0) {
        --hi;
    }
    int evenFirst = -1;
    for (int w = lo; w <= hi && evenFirst < 0; ++w) {
        const std::uint64_t even = cells[w] & PackedBoard::kEvenCells;
        if (even != 0) {
            evenFirst = w * 64 + std::countr_zero(even);
        }
    }
    return Group{
        static_cast<std::int16_t>(evenFirst),
        static_cast<std::int8_t>(colour),
        static_cast<std::int8_t>(PackedBoard::columnOf(lo * 64 + std::countr_zero(cells[lo]))),
        static_cast<std::int8_t>(PackedBoard::columnOf(hi * 64 + 63 - std::countl_zero(cells[hi]))),
        static_cast<std::int8_t>(n) != 0,
        valueOfCount(n)};
}

// Calls visit(cells, count, colour) for every group of two or more blocks of `board`.
template <class Visit>
void MoveSearch::forEachGroup(const PackedBoard& board, Visit visit) {
    PackedBoard::Plane group;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = board.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells);
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            const int n = PackedBoard::fill(cells, bit, group);
            takeAway(seeds, group);
            visit(group, n, colour);
        }
    }
}

void MoveSearch::loadRoot() {
    Ply& root = plies_[0];
    root.board.load(board_.state());
    rootGroupCount_ = 0;
    root.key = PositionKey::of(root.board);
    root.potential = 0;
    root.known.clear();
    forEachGroup(root.board, [&](const PackedBoard::Plane& group, int n, int colour) {
        root.known.keep(group, n, colour);
        rootGroups_[rootGroupCount_] = describe(group, n, colour);
        root.potential += rootGroups_[rootGroupCount_++].value;
    });
    // No group can outgrow its colour, and the potential never exceeds every colour taken
    // as one group.
    int ceiling = 0;
    pruning_ = true;
    for (int colour = 1; colour <= kColours; ++colour) {
        const int count = PackedBoard::count(root.board.plane(colour));
        pruning_ = pruning_ && count < 128;
        ceiling += SearchBoard::valueOf(count);
    }
    pruning_ = pruning_ && ceiling <= std::numeric_limits<std::int16_t>::max();
}

int MoveSearch::potentialOf(const PackedBoard& board) {
    int sum = 0;
    forEachGroup(board, [&sum](const PackedBoard::Plane&, int n, int) { sum += valueOfCount(n); });
    return sum;
}

void MoveSearch::listWindow(Ply& ply, int firstColumn, int lastColumn, int excluded) {
    ply.candidateCount = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        ply.paired[colour - 1] = PackedBoard::paired(ply.board.plane(colour));
    }
    const int lo = std::max(firstColumn, 0);
    const int hi = std::min(lastColumn, ply.board.lastColumn());
    if (hi < lo) {
        return;
    }
    const PackedBoard::Plane band = PackedBoard::columns(lo, hi);
    const int firstWord = lo / 4;
    const int lastWord = hi / 4;
    for (int colour = 1; colour <= kColours; ++colour) {
        if (colour == excluded) {
            continue;
        }
        const PackedBoard::Plane& cells = ply.board.plane(colour);
        // Every group of two or more has an even cell with a neighbour of its colour.
        PackedBoard::Plane seeds{};
        std::uint64_t any = 0;
        for (int w = firstWord; w <= lastWord; ++w) {
            seeds[w] = ply.paired[colour - 1][w] & band[w] & PackedBoard::kEvenCells;
            any |= seeds[w];
        }
        const auto take = [&](const KnownGroups::Group& known) {
            takeAway(seeds, known.cells, firstWord, lastWord);
            Candidate& candidate = ply.candidates[ply.candidateCount];
            candidate.group = describe(known.cells, known.blocks, colour);
            candidate.cells = &known.cells;
            // A group whose first even cell lies left of the window is not the window's.
            const int column = PackedBoard::columnOf(candidate.group.evenFirst);
            if (column >= lo && candidate.group.listed) {
                ++ply.candidateCount;
            }
        };
        // The groups known already, then the rest.
        const int known = ply.known.count(colour);
        for (int g = 0; g < known && any != 0; ++g) {
            const KnownGroups::Group& group = ply.known.at(colour, g);
            std::uint64_t hit = 0;
            for (int w = firstWord; w <= lastWord; ++w) {
                hit |= group.cells[w] & seeds[w];
            }
            if (hit != 0) {
                take(group);
                any = 0;
                for (int w = firstWord; w <= lastWord; ++w) {
                    any |= seeds[w];
                }
            }
        }
        for (int bit = PackedBoard::lowestBit(seeds, firstWord); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            take(ply.known.fill(cells, colour, bit));
        }
    }
}

int MoveSearch::potentialAfter(Ply& before, const Candidate& removed, const PackedBoard& after,
                               int floor, KnownGroups* afterKnown) {
    if (after.lastColumn() != before.board.lastColumn()) {
        // Columns closed up and brought groups together across the gap; rare enough to count
        // everything afresh.
        return potentialOf(after);
    }
    return potentialAfterFall(before, removed, after, floor, afterKnown);
}

int MoveSearch::potentialAfterFall(Ply& before, const Candidate& removed, const PackedBoard& after,
                                   int floor, KnownGroups* afterKnown) {
    // Everything a fallen block touches, before or after, lies within the removed group's
    // columns and one more on each side; the work is done on just the words that hold them.
    const int lo = std::max(removed.group.firstColumn - 1, 0) / 4;
    const int hi = std::min(removed.group.lastColumn + 1, kColumns - 1) / 4;
    switch (hi - lo) {
        case 0:
            return potentialAfterFallIn<1>(before, removed, after, floor, afterKnown, lo);
        case 1:
            return potentialAfterFallIn<2>(before, removed, after, floor, afterKnown, lo);
        case 2:
            return potentialAfterFallIn<3>(before, removed, after, floor, afterKnown, lo);
        case 3:
            return potentialAfterFallIn<4>(before, removed, after, floor, afterKnown, lo);
        default:
            return potentialAfterFallIn<5>(before, removed, after, floor, afterKnown, lo);
    }
}

template <int Span>
int MoveSearch::potentialAfterFallIn(Ply& before, const Candidate& removed,
                                     const PackedBoard& after, int floor, KnownGroups* afterKnown,
                                     int lo) {
    // Only groups that held a block that fell, or that a fallen block now touches, can
    // change. Of each colour, those groups are filled on the old plane; their blocks could
    // at most end up as one group, which bounds the potential. Only when that bound can
    // beat `floor` are the new groups they became filled.
    const PackedBoard::Plane& removedCells = *removed.cells;
    Words<Span> fellFrom;
    Words<Span> fellTo;
    std::uint64_t anyFell = 0;
    for (int i = 0; i < Span; ++i) {
        // The blocks above the lowest removed cell of each column fall.
        const std::uint64_t above = PackedBoard::upward(removedCells[lo + i]);
        fellFrom[i] = above & ~removedCells[lo + i] & before.board.occupied()[lo + i];
        fellTo[i] = above & after.occupied()[lo + i];
        anyFell |= fellFrom[i];
    }
    int potential = before.potential - removed.group.value;
    if (anyFell == 0) {
        return potential;
    }
    if (floor != kNoFloor) {
        const EvenFall<Span> evenFall(removedCells, lo);
        if (evenFall.holds()) {
            const int bound =
                potential + evenFall.gainBound(before.board, before.paired, before.known, after);
            if (bound <= floor) {
                return bound;
            }
            // The exact potential follows; that bound was the tighter one.
            floor = kNoFloor;
        }
    }
    int bound = potential;
    // Per colour that changes: the blocks that fell, and what the groups holding them and
    // the blocks they now touch were worth before.
    std::array<Words<Span>, kColours> fallenOf;
    std::array<int, kColours> valueBefore;
    std::array<int, kColours> changedColours;
    int changedCount = 0;
    PackedBoard::Plane group;
    for (int k = 0; k < kColours; ++k) {
        const PackedBoard::Plane& cellsBefore = before.board.plane(k + 1);
        const PackedBoard::Plane& cellsAfter = after.plane(k + 1);
        const PackedBoard::Plane& pairedBefore = before.paired[k];
        Words<Span>& fallen = fallenOf[k];
        Words<Span> landed;
        std::uint64_t any = 0;
        for (int i = 0; i < Span; ++i) {
            fallen[i] = fellFrom[i] & cellsBefore[lo + i];
            landed[i] = fellTo[i] & cellsAfter[lo + i];
            any |= fallen[i];
        }
        if (any == 0) {
            continue;
        }
        const Words<Span> nearLanded = spanWords::spread<Span>(landed);
        // Blocks that fell with a neighbour of their colour before, or have one now.
        Words<Span> seeds;
        std::uint64_t touching = 0;
        for (int i = 0; i < Span; ++i) {
            const std::uint64_t nowNext = nearLanded[i] & cellsAfter[lo + i];
            // Those of them that stayed where they were are at the same place before.
            seeds[i] = fallen[i] | (nowNext & ~landed[i]);
            touching |= nowNext | (fallen[i] & pairedBefore[lo + i]);
        }
        if (touching == 0) {
            // Lone blocks that fell and landed alone: nothing of this colour changed.
            continue;
        }
        const spanWords::GroupsSum old =
            before.known.holding<Span>(cellsBefore, pairedBefore, k + 1, seeds, lo);
        valueBefore[k] = old.value;
        changedColours[changedCount++] = k;
        bound += valueOfCount(old.blocks) - old.value;
    }
    if (bound <= floor) {
        return bound;
    }
    // The groups found above become: the landed blocks' groups now, the groups of blocks
    // that stayed next to a fallen block, before or after, and what is left of the rest.
    for (int c = 0; c < changedCount; ++c) {
        const int k = changedColours[c];
        const PackedBoard::Plane& cellsBefore = before.board.plane(k + 1);
        const PackedBoard::Plane& cellsAfter = after.plane(k + 1);
        const Words<Span>& fallen = fallenOf[k];
        const Words<Span> nearFallen = spanWords::spread<Span>(fallen);
        Words<Span> landed;
        for (int i = 0; i < Span; ++i) {
            landed[i] = fellTo[i] & cellsAfter[lo + i];
        }
        const Words<Span> nearLanded = spanWords::spread<Span>(landed);
        const PackedBoard::Plane pairedAfter = PackedBoard::paired(cellsAfter, lo, lo + Span - 1);
        Words<Span> seeds;
        for (int i = 0; i < Span; ++i) {
            const std::uint64_t stayed = ((nearLanded[i] & cellsAfter[lo + i]) |
                                          (nearFallen[i] & cellsBefore[lo + i] & ~fallen[i])) &
                                         ~landed[i];
            seeds[i] = (landed[i] | stayed) & pairedAfter[lo + i];
        }
        int value = 0;
        for (int bit = spanWords::lowestBit<Span>(seeds, lo); bit >= 0;
             bit = spanWords::lowestBit<Span>(seeds, lo)) {
            if (afterKnown != nullptr) {
                const KnownGroups::Group& known = afterKnown->fill(cellsAfter, k + 1, bit);
                value += known.value;
                spanWords::takeAway<Span>(seeds, known.cells, lo);
            } else {
                value += valueOfCount(PackedBoard::fill(cellsAfter, bit, group));
                spanWords::takeAway<Span>(seeds, group, lo);
            }
        }
        potential += value - valueBefore[k];
    }
    return potential;
}

void MoveSearch::enter(int plyIndex, const Candidate& removed) {
    Ply& ply = plies_[plyIndex];
    Ply& next = plies_[plyIndex + 1];
    next.board = ply.board;
    next.board.remove(removed.group.colour, *removed.cells, removed.group.firstColumn,
                      removed.group.lastColumn);
    next.known.clear();
    next.key = PositionKey::afterMove(ply.key, ply.board, next.board, removed.group.firstColumn,
                                      removed.group.lastColumn);
    const std::uint64_t key = moveKey(ply, removed);
    MoveResult& slot = resultOf(key);
    if (slot.key != key || !slot.exact) {
        slot =
            MoveResult{key, potentialAfter(ply, removed, next.board, kNoFloor, &next.known), true};
    }
    next.potential = slot.value;
}

int MoveSearch::leafValue(Ply& before, const Candidate& removed, int floor) {
    const std::uint64_t key = moveKey(before, removed);
    MoveResult& slot = resultOf(key);
    if (slot.key == key && (slot.exact || slot.value <= floor)) {
        return slot.value;
    }
    PackedBoard after = before.board;
    after.remove(removed.group.colour, *removed.cells, removed.group.firstColumn,
                 removed.group.lastColumn);
    const int value = potentialAfter(before, removed, after, floor, nullptr);
    slot = MoveResult{key, value, value > floor};
    return value;
}

std::uint64_t MoveSearch::moveKey(const Ply& before, const Candidate& removed) {
    // Never 0, which marks an empty slot.
    return (before.key ^
            (static_cast<std::uint64_t>(removed.group.evenFirst + 1) * 0x9E37'79B9'7F4A'7C15ull)) |
           1;
}

MoveSearch::MoveResult& MoveSearch::resultOf(std::uint64_t key) {
    return moveResults_[(key >> 1) & (kResultSlots - 1)];
}

int MoveSearch::threshold(int plyIndex, int floor, const CandidateMove& best, int bestFirst,
                          const Group& group) const {
    if (!pruning_) {
        return kNoFloor;
    }
    // At the root the earliest of equal values wins, so a group before the best one in scan
    // order matters when it only equals it.
    if (plyIndex == 0 && best.isMove() && group.evenFirst < bestFirst) {
        return best.value - 1;
    }
    return std::max(floor, static_cast<int>(best.value));
}

CandidateMove MoveSearch::evaluate(int plyIndex, int depth, int firstColumn, int lastColumn,
                                   int margin, int floor) {
    Ply& ply = plies_[plyIndex];
    listWindow(ply, firstColumn, lastColumn, board_.excludedColour());
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone,
                       static_cast<std::int16_t>(ply.potential)};
    int bestFirst = 0;
    for (int i = 0; i < ply.candidateCount; ++i) {
        const Candidate& candidate = ply.candidates[i];
        const Group& group = candidate.group;
        const int mustBeat = threshold(plyIndex, floor, best, bestFirst, group);
        std::int16_t value;
        if (depth > 0) {
            enter(plyIndex, candidate);
            value = static_cast<std::int16_t>(plies_[plyIndex + 1].potential);
            const CandidateMove deeper =
                evaluate(plyIndex + 1, depth - 1, group.firstColumn - margin,
                         group.lastColumn + margin, margin, std::max(mustBeat, int{value}));
            if (deeper.value > value) {
                value = deeper.value;
            }
        } else {
            value = static_cast<std::int16_t>(leafValue(ply, candidate, mustBeat));
        }
        // Keeping the first of equal values in scan order picks, among the candidates
        // above the present potential, the best value's earliest group.
        if (value > best.value ||
            (value == best.value && best.isMove() && group.evenFirst < bestFirst)) {
            best = candidateAt(group.evenFirst, value);
            bestFirst = group.evenFirst;
        }
    }
    return best;
}

MoveSearch::BestPair MoveSearch::evaluateBoth(int plyIndex, int depth, int narrowFirst,
                                              int narrowLast, int wideFirst, int wideLast,
                                              int margin, int narrowFloor, int wideFloor) {
    // The narrow windows lie within the wide ones, so the narrow tree's plies down to depth
    // are the wide tree's too, and are made once. Each tree keeps its best as evaluate does.
    Ply& ply = plies_[plyIndex];
    listWindow(ply, wideFirst, wideLast, board_.excludedColour());
    const auto potential = static_cast<std::int16_t>(ply.potential);
    BestPair best{{CandidateMove::kNone, CandidateMove::kNone, potential},
                  {CandidateMove::kNone, CandidateMove::kNone, potential}};
    int narrowBestFirst = 0;
    int wideBestFirst = 0;
    for (int i = 0; i < ply.candidateCount; ++i) {
        const Candidate& candidate = ply.candidates[i];
        const Group& group = candidate.group;
        const int column = PackedBoard::columnOf(group.evenFirst);
        const bool narrow = column >= narrowFirst && column <= narrowLast;
        int narrowMustBeat = threshold(plyIndex, narrowFloor, best.narrow, narrowBestFirst, group);
        int wideMustBeat = threshold(plyIndex, wideFloor, best.wide, wideBestFirst, group);
        if (plyIndex == 0 && pruning_) {
            // The choice takes the shallower look-ahead only when it beats the deeper one,
            // and keeps the deeper one only when it is not beaten: each tree's best so far
            // is a floor for the other.
            narrowMustBeat = std::max(narrowMustBeat, best.wide.value - 1);
            wideMustBeat = std::max(wideMustBeat, static_cast<int>(best.narrow.value));
        }
        std::int16_t narrowValue = 0;
        std::int16_t wideValue = 0;
        if (narrow || depth > 0) {
            enter(plyIndex, candidate);
            const auto after = static_cast<std::int16_t>(plies_[plyIndex + 1].potential);
            narrowValue = after;
            wideValue = after;
            const int narrowFrom = group.firstColumn - (margin - 1);
            const int narrowTo = group.lastColumn + (margin - 1);
            const int wideFrom = group.firstColumn - margin;
            const int wideTo = group.lastColumn + margin;
            const int narrowBelow = std::max(narrowMustBeat, int{after});
            const int wideBelow = std::max(wideMustBeat, int{after});
            if (narrow && depth > 0) {
                const BestPair deeper =
                    evaluateBoth(plyIndex + 1, depth - 1, narrowFrom, narrowTo, wideFrom, wideTo,
                                 margin, narrowBelow, wideBelow);
                narrowValue = std::max(narrowValue, deeper.narrow.value);
                wideValue = std::max(wideValue, deeper.wide.value);
            } else if (narrow) {
                const CandidateMove deeper =
                    evaluate(plyIndex + 1, depth, narrowFrom, narrowTo, margin - 1, narrowBelow);
                narrowValue = std::max(narrowValue, deeper.value);
            } else {
                const CandidateMove deeper =
                    evaluate(plyIndex + 1, depth - 1, wideFrom, wideTo, margin, wideBelow);
                wideValue = std::max(wideValue, deeper.value);
            }
        } else {
            wideValue = static_cast<std::int16_t>(leafValue(ply, candidate, wideMustBeat));
        }
        if (narrow && (narrowValue > best.narrow.value ||
                       (narrowValue == best.narrow.value && best.narrow.isMove() &&
                        group.evenFirst < narrowBestFirst))) {
            best.narrow = candidateAt(group.evenFirst, narrowValue);
            narrowBestFirst = group.evenFirst;
        }
        if (wideValue > best.wide.value || (wideValue == best.wide.value && best.wide.isMove() &&
                                            group.evenFirst < wideBestFirst)) {
            best.wide = candidateAt(group.evenFirst, wideValue);
            wideBestFirst = group.evenFirst;
        }
    }
    return best;
}

void MoveSearch::markRootGroups() {
    board_.clearMarks();
    const Ply& root = plies_[0];
    for (int i = 0; i < rootGroupCount_; ++i) {
        const Group& group = rootGroups_[i];
        PackedBoard::Plane cells;
        PackedBoard::fill(root.board.plane(group.colour), group.evenFirst, cells);
        for (int w = 0; w < PackedBoard::kWords; ++w) {
            for (std::uint64_t bits = cells[w]; bits != 0; bits &= bits - 1) {
                const int bit = w * 64 + std::countr_zero(bits);
                board_.setMark(PackedBoard::columnOf(bit), PackedBoard::rowOf(bit),
                               SearchBoard::FillMode::kMark);
            }
        }
    }
}

std::int16_t MoveSearch::listMoves(std::vector<CandidateMove>& list) {
    loadRoot();
    markRootGroups();
    Ply& root = plies_[0];
    std::sort(rootGroups_.begin(), rootGroups_.begin() + rootGroupCount_,
              [](const Group& a, const Group& b) { return a.evenFirst < b.evenFirst; });
    for (int i = 0; i < rootGroupCount_; ++i) {
        const Group& group = rootGroups_[i];
        if (group.listed) {
            list.push_back(candidateAt(group.evenFirst, group.value));
        }
    }
    return static_cast<std::int16_t>(root.potential);
}

std::int16_t MoveSearch::potential() {
    loadRoot();
    markRootGroups();
    return static_cast<std::int16_t>(plies_[0].potential);
}

CandidateMove MoveSearch::evaluateMoves(int depth, int firstColumn, int lastColumn, int margin) {
    depth = std::clamp(depth, 0, kDeepestPly);
    prepare(depth);
    board_.clearMarks();
    loadRoot();
    return evaluate(0, depth, firstColumn, lastColumn, margin, kNoFloor);
}

CandidateMove MoveSearch::greedyFromRoot() const {
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone, 0};
    int bestFirst = 0;
    for (int i = 0; i < rootGroupCount_; ++i) {
        const Group& group = rootGroups_[i];
        const auto value = static_cast<std::int16_t>(group.value);
        if (group.listed && (!best.isMove() || value > best.value ||
                             (value == best.value && group.evenFirst < bestFirst))) {
            best = candidateAt(group.evenFirst, value);
            bestFirst = group.evenFirst;
        }
    }
    return best;
}

CandidateMove MoveSearch::greedyMove() {
    loadRoot();
    markRootGroups();
    board_.clearColourCounts();
    return greedyFromRoot();
}

CellPos MoveSearch::chooseMove(int smartness, int firstColumn, int lastColumn, int margin) {
    const int depth = std::clamp(smartness, 0, kDeepestPly);
    prepare(depth);
    board_.clearMarks();
    loadRoot();
    // Each try starts from the position as it is; the board's history is not needed for
    // that, but a restored entry would have left the colour counts at 0.
    board_.clearColourCounts();
    // The look-ahead one ply deeper with windows one column narrower, and the shallower one
    // with the full margin.
    CandidateMove best;
    CandidateMove shallower;
    if (depth > 0) {
        const BestPair both = evaluateBoth(0, depth - 1, firstColumn, lastColumn, firstColumn,
                                           lastColumn, margin, kNoFloor, kNoFloor);
        best = both.narrow;
        shallower = both.wide;
    } else {
        best = evaluate(0, 0, firstColumn, lastColumn, margin - 1, kNoFloor);
        shallower = evaluate(0, 0, firstColumn, lastColumn, margin, kNoFloor);
    }
    if (best.value < shallower.value) {
        best = shallower;
    }
    if (!best.isMove()) {
        best = evaluate(0, depth, firstColumn, lastColumn, margin, kNoFloor);
    }
    if (!best.isMove()) {
        best = greedyFromRoot();
        board_.setExcludedColour(SearchBoard::kNoColourHeldBack);
    }
    return CellPos{best.column, best.row};
}

int MoveSearch::colourBound() {
    board_.recountColours();
    int bound = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        bound += Board::valueOf(board_.colourCount(colour));
    }
    return bound;
}
