#include "MoveSearch.h"

#include <algorithm>
#include <bit>

namespace {

// Group counts are 8-bit like the board's markedCount.
int valueOfCount(int n) {
    return SearchBoard::valueOf(static_cast<std::int8_t>(n));
}

constexpr int kDeepestPly = MoveSearch::kMaxGroups + 1;

}  // namespace

MoveSearch::MoveSearch(SearchBoard& board) : board_(board) {
    prepare(4);
}

void MoveSearch::prepare(int depth) {
    // A ply removes a group, so no line of play is longer than the number of groups.
    const auto needed = static_cast<std::size_t>(std::min(std::max(depth, 0), kDeepestPly) + 1);
    if (plies_.size() < needed) {
        plies_.resize(needed);
    }
}

void MoveSearch::loadRoot() {
    plies_[0].board.load(board_.state());
    analyse(plies_[0]);
}

void MoveSearch::analyse(Ply& ply) {
    ply.groupCount = 0;
    int sum = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = ply.board.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells);
        for (int w = 0; w < PackedBoard::kWords; ++w) {
            seeds[w] &= PackedBoard::kEvenCells;
        }
        // Every group holds two side-by-side blocks, one of them on an even cell, so the
        // lowest remaining even seed is always the first cell of a new group in scan order.
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds)) {
            PackedBoard::Plane seed{};
            seed[bit / 64] = std::uint64_t{1} << (bit % 64);
            Group& group = ply.groups[ply.groupCount++];
            group.cells = PackedBoard::fill(cells, seed);
            for (int w = 0; w < PackedBoard::kWords; ++w) {
                seeds[w] &= ~group.cells[w];
            }
            const int n = PackedBoard::count(group.cells);
            group.representative = static_cast<std::int16_t>(bit);
            group.colour = static_cast<std::int8_t>(colour);
            group.firstColumn = static_cast<std::int8_t>(PackedBoard::firstColumn(group.cells));
            group.lastColumn = static_cast<std::int8_t>(PackedBoard::lastColumnOf(group.cells));
            group.listed = static_cast<std::int8_t>(n) != 0;
            group.value = valueOfCount(n);
            sum += group.value;
        }
    }
    std::sort(ply.groups.begin(), ply.groups.begin() + ply.groupCount,
              [](const Group& a, const Group& b) { return a.representative < b.representative; });
    ply.potential = sum;
}

int MoveSearch::potentialAfter(const Ply& ply, const Group& removed,
                               const PackedBoard& after) const {
    // Only groups that meet the changed columns or their neighbours differ between the two
    // positions; every other group is the same one, perhaps moved left as a whole.
    const int first = removed.firstColumn;
    const int last = removed.lastColumn;
    const int closed = ply.board.lastColumn() - after.lastColumn();
    int gone = 0;
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        if (group.lastColumn >= first - 1 && group.firstColumn <= last + 1) {
            gone += group.value;
        }
    }
    const PackedBoard::Plane band = PackedBoard::columns(first - 1, last - closed + 1);
    int added = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = after.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells);
        for (int w = 0; w < PackedBoard::kWords; ++w) {
            seeds[w] &= band[w];
        }
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds)) {
            PackedBoard::Plane seed{};
            seed[bit / 64] = std::uint64_t{1} << (bit % 64);
            const PackedBoard::Plane group = PackedBoard::fill(cells, seed);
            for (int w = 0; w < PackedBoard::kWords; ++w) {
                seeds[w] &= ~group[w];
            }
            added += valueOfCount(PackedBoard::count(group));
        }
    }
    return ply.potential - gone + added;
}

CandidateMove MoveSearch::evaluate(int plyIndex, int depth, int firstColumn, int lastColumn,
                                   int margin) {
    const Ply& ply = plies_[plyIndex];
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone,
                       static_cast<std::int16_t>(ply.potential)};
    const int excluded = board_.excludedColour();
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        const int column = PackedBoard::columnOf(group.representative);
        if (!group.listed || column < firstColumn || column > lastColumn ||
            group.colour == excluded) {
            continue;
        }
        std::int16_t value;
        if (depth > 0) {
            Ply& next = plies_[plyIndex + 1];
            next.board = ply.board;
            next.board.remove(group.colour, group.cells);
            analyse(next);
            value = static_cast<std::int16_t>(next.potential);
            const CandidateMove deeper =
                evaluate(plyIndex + 1, depth - 1, group.firstColumn - margin,
                         group.lastColumn + margin, margin);
            if (deeper.value > value) {
                value = deeper.value;
            }
        } else {
            PackedBoard after = ply.board;
            after.remove(group.colour, group.cells);
            value = static_cast<std::int16_t>(potentialAfter(ply, group, after));
        }
        if (value > best.value) {
            best = CandidateMove{static_cast<std::int8_t>(column),
                                 static_cast<std::int8_t>(PackedBoard::rowOf(group.representative)),
                                 value};
        }
    }
    return best;
}

void MoveSearch::markRootGroups() {
    board_.clearMarks();
    const Ply& root = plies_[0];
    for (int i = 0; i < root.groupCount; ++i) {
        const PackedBoard::Plane& cells = root.groups[i].cells;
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
    const Ply& root = plies_[0];
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
        if (group.listed) {
            list.push_back(
                CandidateMove{static_cast<std::int8_t>(PackedBoard::columnOf(group.representative)),
                              static_cast<std::int8_t>(PackedBoard::rowOf(group.representative)),
                              static_cast<std::int16_t>(group.value)});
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
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
        const auto value = static_cast<std::int16_t>(group.value);
        if (group.listed && (!best.isMove() || value > best.value)) {
            best = CandidateMove{
                static_cast<std::int8_t>(PackedBoard::columnOf(group.representative)),
                static_cast<std::int8_t>(PackedBoard::rowOf(group.representative)), value};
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
