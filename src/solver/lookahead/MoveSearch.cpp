// The look-ahead's steps, as chooseMove takes them:
//   1. loadRoot: the position into the packed board of ply 0, its key, its groups and its
//      potential (one walk over the groups).
//   2. evaluateBoth: the narrow and the wide look-ahead in one pass over the tree; at each
//      node listCandidates gives the groups within the column range, and each is tried:
//      enter makes the move into the next ply (potential by IncrementalPotential, kept in
//      MoveResults), and the subtrees below are evaluated; at the last ply leafValue
//      gives the potential, or a bound when that cannot matter (threshold).
//   3. evaluate: the deeper look-ahead with the full margin, if neither found a move.
//   4. greedyFromRoot: the group worth most by itself, if that found none either.
#include "MoveSearch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "bitplanes/GroupWalk.h"
#include "bitplanes/PositionKey.h"

namespace {

constexpr int kDeepestPly = MoveSearch::kMaxGroups + 1;

// Words firstWord..lastWord of `cells` lose the cells of `gone`.
void takeAway(PackedBoard::Plane& cells, const PackedBoard::Plane& gone, int firstWord,
              int lastWord) {
    for (int w = firstWord; w <= lastWord; ++w) {
        cells[w] &= ~gone[w];
    }
}

CandidateMove candidateAt(int bit, int value) {
    return CandidateMove{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                         static_cast<std::int8_t>(PackedBoard::rowOf(bit)),
                         static_cast<std::int16_t>(value)};
}

}  // namespace

MoveSearch::Best MoveSearch::Best::none(int potential) {
    return Best{CandidateMove{CandidateMove::kNone, CandidateMove::kNone,
                              static_cast<std::int16_t>(potential)},
                0};
}

void MoveSearch::Best::take(int bit, int value) {
    move = candidateAt(bit, value);
    first = bit;
}

MoveSearch::MoveSearch(SearchBoard& board) : board_(board) {
    prepare(4);
}

void MoveSearch::prepare(int depth) {
    // A ply removes a group, so no line of play is longer than the number of groups.
    const auto needed = static_cast<std::size_t>(std::clamp(depth, 0, kDeepestPly) + 1);
    if (plies_.size() < needed) {
        plies_.resize(needed);
    }
}

MoveSearch::GroupSummary MoveSearch::describe(const PackedBoard::Plane& cells, int n, int colour) {
    // Groups are small: only the words they occupy are looked at.
    int firstWord = 0;
    while (cells[firstWord] == 0) {
        ++firstWord;
    }
    int lastWord = PackedBoard::kWords - 1;
    while (cells[lastWord] == 0) {
        --lastWord;
    }
    int evenFirst = -1;
    for (int w = firstWord; w <= lastWord && evenFirst < 0; ++w) {
        const std::uint64_t even = cells[w] & PackedBoard::kEvenCells;
        if (even != 0) {
            evenFirst = w * 64 + std::countr_zero(even);
        }
    }
    const int firstBit = firstWord * 64 + std::countr_zero(cells[firstWord]);
    const int lastBit = lastWord * 64 + 63 - std::countl_zero(cells[lastWord]);
    return GroupSummary{static_cast<std::int16_t>(evenFirst),
                        static_cast<std::int8_t>(colour),
                        static_cast<std::int8_t>(PackedBoard::columnOf(firstBit)),
                        static_cast<std::int8_t>(PackedBoard::columnOf(lastBit)),
                        static_cast<std::int8_t>(n) != 0,
                        groupWalk::valueOfCount(n)};
}

void MoveSearch::loadRoot() {
    Ply& root = plies_[0];
    root.board.load(board_.state());
    rootGroupCount_ = 0;
    root.key = PositionKey::of(root.board);
    root.potential = 0;
    root.known.clear();
    groupWalk::forEachGroup(root.board,
                            [&](int colour, const PackedBoard::Plane& group, int n, int) {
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

void MoveSearch::listCandidates(Ply& ply, int firstColumn, int lastColumn, int excluded) {
    ply.candidateCount = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        ply.paired[colour - 1] = PackedBoard::paired(ply.board.plane(colour));
    }
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, ply.board.lastColumn());
    if (lastColumn < firstColumn) {
        return;
    }
    const PackedBoard::Plane band = PackedBoard::columns(firstColumn, lastColumn);
    const int firstWord = firstColumn / 4;
    const int lastWord = lastColumn / 4;
    for (int colour = 1; colour <= kColours; ++colour) {
        if (colour == excluded) {
            continue;
        }
        const PackedBoard::Plane& cells = ply.board.plane(colour);
        // Every group of two or more has an even cell with a neighbour of its colour; those
        // not yet in a group found are where the next one starts.
        PackedBoard::Plane starts{};
        std::uint64_t any = 0;
        for (int w = firstWord; w <= lastWord; ++w) {
            starts[w] = ply.paired[colour - 1][w] & band[w] & PackedBoard::kEvenCells;
            any |= starts[w];
        }
        const auto take = [&](const KnownGroups::Group& known) {
            takeAway(starts, known.cells, firstWord, lastWord);
            Candidate& candidate = ply.candidates[ply.candidateCount];
            candidate.group = describe(known.cells, known.blocks, colour);
            candidate.cells = &known.cells;
            // A group whose first even cell lies left of the range is not the range's.
            const int column = PackedBoard::columnOf(candidate.group.evenFirst);
            if (column >= firstColumn && candidate.group.listed) {
                ++ply.candidateCount;
            }
        };
        // The groups known already, then the rest.
        const int known = ply.known.count(colour);
        for (int g = 0; g < known && any != 0; ++g) {
            const KnownGroups::Group& group = ply.known.at(colour, g);
            std::uint64_t hit = 0;
            for (int w = firstWord; w <= lastWord; ++w) {
                hit |= group.cells[w] & starts[w];
            }
            if (hit != 0) {
                take(group);
                any = 0;
                for (int w = firstWord; w <= lastWord; ++w) {
                    any |= starts[w];
                }
            }
        }
        for (int bit = PackedBoard::lowestBit(starts, firstWord); bit >= 0;
             bit = PackedBoard::lowestBit(starts, bit / 64)) {
            take(ply.known.fill(cells, colour, bit));
        }
    }
}

IncrementalPotential::Before MoveSearch::before(Ply& ply) {
    return IncrementalPotential::Before{ply.board, ply.potential, ply.paired, ply.known};
}

IncrementalPotential::Removed MoveSearch::removal(const Candidate& removed) {
    return IncrementalPotential::Removed{*removed.cells, removed.group.firstColumn,
                                         removed.group.lastColumn, removed.group.value};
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
    const std::uint64_t key = MoveResults::keyOf(ply.key, removed.group.evenFirst);
    MoveResults::Entry& slot = moveResults_.slotFor(key);
    if (slot.key != key || !slot.exact) {
        const int potential = IncrementalPotential::after(before(ply), removal(removed), next.board,
                                                          kNoFloor, &next.known);
        slot = MoveResults::Entry{key, potential, true};
    }
    next.potential = slot.value;
}

int MoveSearch::leafValue(Ply& before, const Candidate& removed, int floor) {
    const std::uint64_t key = MoveResults::keyOf(before.key, removed.group.evenFirst);
    MoveResults::Entry& slot = moveResults_.slotFor(key);
    if (slot.key == key && (slot.exact || slot.value <= floor)) {
        return slot.value;
    }
    PackedBoard after = before.board;
    after.remove(removed.group.colour, *removed.cells, removed.group.firstColumn,
                 removed.group.lastColumn);
    const int value = IncrementalPotential::after(MoveSearch::before(before), removal(removed),
                                                  after, floor, nullptr);
    slot = MoveResults::Entry{key, value, value > floor};
    return value;
}

int MoveSearch::threshold(int plyIndex, int floor, const Best& best,
                          const GroupSummary& group) const {
    if (!pruning_) {
        return kNoFloor;
    }
    // At the root the earliest of equal values wins, so a group before the best one in scan
    // order matters when it only equals it.
    if (plyIndex == 0 && best.comesAfter(group.evenFirst)) {
        return best.move.value - 1;
    }
    return std::max(floor, static_cast<int>(best.move.value));
}

CandidateMove MoveSearch::evaluate(int plyIndex, int depth, int firstColumn, int lastColumn,
                                   int margin, int floor) {
    Ply& ply = plies_[plyIndex];
    listCandidates(ply, firstColumn, lastColumn, board_.excludedColour());
    Best best = Best::none(ply.potential);
    for (int i = 0; i < ply.candidateCount; ++i) {
        const Candidate& candidate = ply.candidates[i];
        const GroupSummary& group = candidate.group;
        const int mustBeat = threshold(plyIndex, floor, best, group);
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
        if (best.beatenBy(value, group.evenFirst)) {
            best.take(group.evenFirst, value);
        }
    }
    return best.move;
}

MoveSearch::BestPair MoveSearch::evaluateBoth(int plyIndex, int depth, int narrowFirst,
                                              int narrowLast, int wideFirst, int wideLast,
                                              int margin, int narrowFloor, int wideFloor) {
    // The narrow column ranges lie within the wide ones, so the narrow tree's plies down to
    // depth are the wide tree's too, and are made once. Each tree keeps its best as
    // evaluate does.
    Ply& ply = plies_[plyIndex];
    listCandidates(ply, wideFirst, wideLast, board_.excludedColour());
    BestPair best{Best::none(ply.potential), Best::none(ply.potential)};
    for (int i = 0; i < ply.candidateCount; ++i) {
        const Candidate& candidate = ply.candidates[i];
        const GroupSummary& group = candidate.group;
        const int column = PackedBoard::columnOf(group.evenFirst);
        const bool inNarrow = column >= narrowFirst && column <= narrowLast;
        ValuePair mustBeat{threshold(plyIndex, narrowFloor, best.narrow, group),
                           threshold(plyIndex, wideFloor, best.wide, group)};
        if (plyIndex == 0 && pruning_) {
            // The choice takes the shallower look-ahead only when it beats the deeper one,
            // and keeps the deeper one only when it is not beaten: each tree's best so far
            // is a floor for the other.
            mustBeat.narrow = std::max(mustBeat.narrow, best.wide.move.value - 1);
            mustBeat.wide = std::max(mustBeat.wide, static_cast<int>(best.narrow.move.value));
        }
        const ValuePair values =
            valuesInBoth(plyIndex, depth, candidate, inNarrow, margin, mustBeat);
        if (inNarrow && best.narrow.beatenBy(values.narrow, group.evenFirst)) {
            best.narrow.take(group.evenFirst, values.narrow);
        }
        if (best.wide.beatenBy(values.wide, group.evenFirst)) {
            best.wide.take(group.evenFirst, values.wide);
        }
    }
    return best;
}

MoveSearch::ValuePair MoveSearch::valuesInBoth(int plyIndex, int depth, const Candidate& candidate,
                                               bool inNarrow, int margin, ValuePair mustBeat) {
    const GroupSummary& group = candidate.group;
    if (!inNarrow && depth == 0) {
        // Only the wide tree, which ends here.
        return {0,
                static_cast<std::int16_t>(leafValue(plies_[plyIndex], candidate, mustBeat.wide))};
    }
    enter(plyIndex, candidate);
    const auto after = static_cast<std::int16_t>(plies_[plyIndex + 1].potential);
    std::int16_t narrowValue = after;
    std::int16_t wideValue = after;
    const int narrowFrom = group.firstColumn - (margin - 1);
    const int narrowTo = group.lastColumn + (margin - 1);
    const int wideFrom = group.firstColumn - margin;
    const int wideTo = group.lastColumn + margin;
    const int narrowBelow = std::max(mustBeat.narrow, int{after});
    const int wideBelow = std::max(mustBeat.wide, int{after});
    if (inNarrow && depth > 0) {
        const BestPair deeper = evaluateBoth(plyIndex + 1, depth - 1, narrowFrom, narrowTo,
                                             wideFrom, wideTo, margin, narrowBelow, wideBelow);
        narrowValue = std::max(narrowValue, deeper.narrow.move.value);
        wideValue = std::max(wideValue, deeper.wide.move.value);
    } else if (inNarrow) {
        // The wide tree ends here, the narrow one goes one ply deeper.
        const CandidateMove deeper =
            evaluate(plyIndex + 1, depth, narrowFrom, narrowTo, margin - 1, narrowBelow);
        narrowValue = std::max(narrowValue, deeper.value);
    } else {
        const CandidateMove deeper =
            evaluate(plyIndex + 1, depth - 1, wideFrom, wideTo, margin, wideBelow);
        wideValue = std::max(wideValue, deeper.value);
    }
    return {narrowValue, wideValue};
}

void MoveSearch::markRootGroups() {
    board_.clearMarks();
    const Ply& root = plies_[0];
    for (int i = 0; i < rootGroupCount_; ++i) {
        const GroupSummary& group = rootGroups_[i];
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
    std::sort(
        rootGroups_.begin(), rootGroups_.begin() + rootGroupCount_,
        [](const GroupSummary& a, const GroupSummary& b) { return a.evenFirst < b.evenFirst; });
    for (int i = 0; i < rootGroupCount_; ++i) {
        const GroupSummary& group = rootGroups_[i];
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
    Best best = Best::none(0);
    for (int i = 0; i < rootGroupCount_; ++i) {
        const GroupSummary& group = rootGroups_[i];
        const auto value = static_cast<std::int16_t>(group.value);
        if (group.listed && (!best.move.isMove() || best.beatenBy(value, group.evenFirst))) {
            best.take(group.evenFirst, value);
        }
    }
    return best.move;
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
    // The look-ahead one ply deeper with column ranges one column narrower, and the shallower one
    // with the full margin.
    CandidateMove best;
    CandidateMove shallower;
    if (depth > 0) {
        const BestPair both = evaluateBoth(0, depth - 1, firstColumn, lastColumn, firstColumn,
                                           lastColumn, margin, kNoFloor, kNoFloor);
        best = both.narrow.move;
        shallower = both.wide.move;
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
