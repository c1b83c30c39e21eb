#include "MoveSearch.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Group counts are 8-bit like the board's markedCount.
int valueOfCount(int n) {
    return SearchBoard::valueOf(static_cast<std::int8_t>(n));
}

constexpr int kDeepestPly = MoveSearch::kMaxGroups + 1;

void takeAway(PackedBoard::Plane& cells, const PackedBoard::Plane& gone) {
    for (int w = 0; w < PackedBoard::kWords; ++w) {
        cells[w] &= ~gone[w];
    }
}

CandidateMove candidateAt(int bit, int value) {
    return CandidateMove{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                         static_cast<std::int8_t>(PackedBoard::rowOf(bit)),
                         static_cast<std::int16_t>(value)};
}

}  // namespace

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

void MoveSearch::loadRoot() {
    plies_[0].board.load(board_.state());
    analyse(plies_[0]);
}

MoveSearch::Group MoveSearch::describe(const PackedBoard::Plane& cells, int n, int colour) {
    PackedBoard::Plane even;
    PackedBoard::Plane odd;
    for (int w = 0; w < PackedBoard::kWords; ++w) {
        even[w] = cells[w] & PackedBoard::kEvenCells;
        odd[w] = cells[w] & ~PackedBoard::kEvenCells;
    }
    return Group{static_cast<std::int16_t>(PackedBoard::lowestBit(even)),
                 static_cast<std::int16_t>(PackedBoard::lowestBit(odd)),
                 static_cast<std::int8_t>(colour),
                 static_cast<std::int8_t>(PackedBoard::firstColumn(cells)),
                 static_cast<std::int8_t>(PackedBoard::lastColumnOf(cells)),
                 static_cast<std::int8_t>(n) != 0,
                 valueOfCount(n)};
}

void MoveSearch::analyse(Ply& ply) {
    ply.groupCount = 0;
    int sum = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = ply.board.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells);
        PackedBoard::Plane group;
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            const int n = PackedBoard::fill(cells, bit, group);
            takeAway(seeds, group);
            ply.groups[ply.groupCount] = describe(group, n, colour);
            sum += ply.groups[ply.groupCount++].value;
        }
    }
    ply.potential = sum;
}

void MoveSearch::sumBySide(Ply& ply) {
    // leftOf[c] sums the groups that end before column c - 1, rightOf[c] those that start
    // after column c - 1: the groups that cannot meet a change in columns c .. c' - 2.
    std::array<int, kColumns + 2> endingAt{};
    std::array<int, kColumns + 2> startingAt{};
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        endingAt[group.lastColumn + 1] += group.value;
        startingAt[group.firstColumn + 1] += group.value;
    }
    int left = 0;
    for (int i = 0; i < kColumns + 2; ++i) {
        ply.leftOf[i] = left;
        left += endingAt[i];
    }
    int right = 0;
    for (int i = kColumns + 1; i >= 0; --i) {
        ply.rightOf[i] = right;
        right += startingAt[i];
    }
}

int MoveSearch::analyseAfter(const Ply& before, const Group& removed, const PackedBoard& after,
                             Ply* groups) {
    // Only groups that meet the changed columns or their neighbours differ between the two
    // positions; every other group is the same one, those right of the change moved left
    // by the number of columns that closed up.
    const int first = removed.firstColumn;
    const int last = removed.lastColumn;
    const int closed = before.board.lastColumn() - after.lastColumn();
    int count = 0;
    int sum = before.potential;
    if (groups == nullptr) {
        // Only the groups near the change are taken away.
        sum = before.leftOf[first] + before.rightOf[last + 2];
    }
    for (int i = 0; groups != nullptr && i < before.groupCount; ++i) {
        const Group& group = before.groups[i];
        if (group.lastColumn < first - 1) {
            if (groups != nullptr) {
                groups->groups[count++] = group;
            }
        } else if (group.firstColumn > last + 1) {
            if (groups != nullptr) {
                Group moved = group;
                const int shift = closed * PackedBoard::kLaneBits;
                moved.evenFirst = static_cast<std::int16_t>(group.evenFirst - shift);
                moved.oddFirst = static_cast<std::int16_t>(group.oddFirst - shift);
                if (closed % 2 != 0) {
                    std::swap(moved.evenFirst, moved.oddFirst);
                }
                moved.firstColumn = static_cast<std::int8_t>(group.firstColumn - closed);
                moved.lastColumn = static_cast<std::int8_t>(group.lastColumn - closed);
                groups->groups[count++] = moved;
            }
        } else {
            sum -= group.value;
        }
    }
    const int bandFirst = std::max(first - 1, 0);
    const int bandLast = std::min(last - closed + 1, kColumns - 1);
    const PackedBoard::Plane band = PackedBoard::columns(bandFirst, bandLast);
    const int firstWord = bandFirst / 4;
    const int lastWord = std::max(bandLast, bandFirst) / 4;
    PackedBoard::Plane group;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = after.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells, firstWord, lastWord);
        for (int w = firstWord; w <= lastWord; ++w) {
            seeds[w] &= band[w];
        }
        for (int bit = PackedBoard::lowestBit(seeds, firstWord); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            const int n = PackedBoard::fill(cells, bit, group);
            takeAway(seeds, group);
            if (groups != nullptr) {
                groups->groups[count] = describe(group, n, colour);
                sum += groups->groups[count++].value;
            } else {
                sum += valueOfCount(n);
            }
        }
    }
    if (groups != nullptr) {
        groups->groupCount = count;
        groups->potential = sum;
    }
    return sum;
}

CandidateMove MoveSearch::evaluate(int plyIndex, int depth, int firstColumn, int lastColumn,
                                   int margin) {
    const Ply& ply = plies_[plyIndex];
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone,
                       static_cast<std::int16_t>(ply.potential)};
    int bestFirst = 0;
    const int excluded = board_.excludedColour();
    if (depth == 0) {
        sumBySide(plies_[plyIndex]);
    }
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        const int column = PackedBoard::columnOf(group.evenFirst);
        if (!group.listed || column < firstColumn || column > lastColumn ||
            group.colour == excluded) {
            continue;
        }
        PackedBoard::Plane cells;
        PackedBoard::fill(ply.board.plane(group.colour), group.evenFirst, cells);
        std::int16_t value;
        if (depth > 0) {
            Ply& next = plies_[plyIndex + 1];
            next.board = ply.board;
            next.board.remove(group.colour, cells);
            analyseAfter(ply, group, next.board, &next);
            value = static_cast<std::int16_t>(next.potential);
            const CandidateMove deeper =
                evaluate(plyIndex + 1, depth - 1, group.firstColumn - margin,
                         group.lastColumn + margin, margin);
            if (deeper.value > value) {
                value = deeper.value;
            }
        } else {
            PackedBoard after = ply.board;
            after.remove(group.colour, cells);
            value = static_cast<std::int16_t>(analyseAfter(ply, group, after, nullptr));
        }
        // Scanning in order and keeping the first of equal values picks, among the
        // candidates above the present potential, the best value's earliest group.
        if (value > best.value ||
            (value == best.value && best.isMove() && group.evenFirst < bestFirst)) {
            best = candidateAt(group.evenFirst, value);
            bestFirst = group.evenFirst;
        }
    }
    return best;
}

void MoveSearch::markRootGroups() {
    board_.clearMarks();
    const Ply& root = plies_[0];
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
        PackedBoard::Plane cells;
        PackedBoard::fill(root.board.plane(group.colour), group.evenFirst, cells);
        for (int w = 0; w < PackedBoard::kWords; ++w) {
            for (std::uint64_t bits = cells[w]; bits != 0; bits &= bits - 1) {
                const int bit = w * 64 + std::countr_zero(bits);
                board_.setMark(PackedBoard::columnOf(bit), PackedBoard::rowOf(bit),
                               SearchBoard::kScanMode);
            }
        }
    }
}

std::int16_t MoveSearch::listMoves(std::vector<CandidateMove>& list) {
    loadRoot();
    markRootGroups();
    Ply& root = plies_[0];
    std::sort(root.groups.begin(), root.groups.begin() + root.groupCount,
              [](const Group& a, const Group& b) { return a.evenFirst < b.evenFirst; });
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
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
    return evaluate(0, depth, firstColumn, lastColumn, margin);
}

CandidateMove MoveSearch::greedyFromRoot() const {
    const Ply& root = plies_[0];
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone, 0};
    int bestFirst = 0;
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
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
    CandidateMove best = evaluate(0, depth, firstColumn, lastColumn, margin - 1);
    const CandidateMove shallower =
        evaluate(0, std::max(depth - 1, 0), firstColumn, lastColumn, margin);
    if (best.value < shallower.value) {
        best = shallower;
    }
    if (!best.isMove()) {
        best = evaluate(0, depth, firstColumn, lastColumn, margin);
    }
    if (!best.isMove()) {
        best = greedyFromRoot();
        board_.setExcludedColour(6);
    }
    return CellPos{best.column, best.row};
}

int MoveSearch::colourBound() {
    board_.recountColours();
    int bound = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        const int count = board_.colourCount(colour);
        if (count != 0) {
            bound += count * (count - 3) + 4;
        }
    }
    return bound;
}
