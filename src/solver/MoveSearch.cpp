/*
 * Searches moves on a bit-packed board, where a move removes one group of same-colour cells and a
 * position is scored by its potential, the sum of its groups' values. plies_ is a stack of
 * reusable positions. Every public entry point loads plies_[0] from board_, and evaluating at
 * plies_[i] writes each candidate's position into plies_[i + 1] before recursing. A ply therefore
 * stays valid only until its parent tries the next candidate. Inner plies get their groups from
 * analyseAfter, which keeps the groups away from the move; leaves score moves with potentialAfter
 * and sumBySide's side sums without listing groups.
 */
#include "MoveSearch.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Group counts are 8-bit like the board's markedCount.
int valueOfCount(int n) {
    return SearchBoard::valueOf(static_cast<std::int8_t>(n));
}

// prepare(d) keeps d + 1 plies because ply 0 is the root; for example, depth 4 uses plies_[0..4].
constexpr int kDeepestPly = MoveSearch::kMaxGroups + 1;

// Words lo..hi of `cells` lose the cells of `gone`.
void takeAway(PackedBoard::Plane& cells, const PackedBoard::Plane& gone, int lo = 0,
              int hi = PackedBoard::kWords - 1) {
    for (int w = lo; w <= hi; ++w) {
        cells[w] &= ~gone[w];
    }
}

// Converts a packed bit index into its column and row and narrows the value to 16 bits.
CandidateMove candidateAt(int bit, int value) {
    return CandidateMove{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                         static_cast<std::int8_t>(PackedBoard::rowOf(bit)),
                         static_cast<std::int16_t>(value)};
}

}  // namespace

MoveSearch::MoveSearch(SearchBoard& board) : board_(board) {
    // Plies for depth 4 exist before the first search; deeper searches grow the stack through
    // prepare().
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
    // Every entry point starts here, so groups found by an earlier search, or reordered by
    // listMoves, never carry over.
    plies_[0].board.load(board_.state());
    analyse(plies_[0]);
}

MoveSearch::Group MoveSearch::describe(const PackedBoard::Plane& cells, int n, int colour) {
    // Groups are small: only the words they occupy are looked at.
    int lo = 0;
    // cells must hold at least one bit, because these scans stop only on a nonzero word.
    while (cells[lo] == 0) {
        ++lo;
    }
    int hi = PackedBoard::kWords - 1;
    while (cells[hi] == 0) {
        --hi;
    }
    int evenFirst = -1;
    int oddFirst = -1;
    // The loop stops once both a first even cell and a first odd cell are found; a group with no
    // cell of one kind leaves that field at -1.
    for (int w = lo; w <= hi && (evenFirst < 0 || oddFirst < 0); ++w) {
        const std::uint64_t even = cells[w] & PackedBoard::kEvenCells;
        const std::uint64_t odd = cells[w] & ~PackedBoard::kEvenCells;
        if (evenFirst < 0 && even != 0) {
            evenFirst = w * 64 + std::countr_zero(even);
        }
        if (oddFirst < 0 && odd != 0) {
            oddFirst = w * 64 + std::countr_zero(odd);
        }
    }
    // The first and last columns come from the lowest set bit of the first used word and the
    // highest set bit of the last used word.
    return Group{
        static_cast<std::int16_t>(evenFirst),
        static_cast<std::int16_t>(oddFirst),
        static_cast<std::int8_t>(colour),
        static_cast<std::int8_t>(PackedBoard::columnOf(lo * 64 + std::countr_zero(cells[lo]))),
        static_cast<std::int8_t>(PackedBoard::columnOf(hi * 64 + 63 - std::countl_zero(cells[hi]))),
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
        // The next seed is sought again from the current word, because takeAway may have cleared
        // more of that word than the one bit.
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            const int n = PackedBoard::fill(cells, bit, group);
            // Removing the whole group from the seeds means each group is described once,
            // whichever of its cells is met first.
            takeAway(seeds, group);
            ply.groups[ply.groupCount] = describe(group, n, colour);
            sum += ply.groups[ply.groupCount++].value;
        }
    }
    ply.potential = sum;
}

void MoveSearch::sumBySide(Ply& ply) {
    // Both tables are indexed by column + 1 over kColumns + 2 slots, so their first and last slots
    // stay empty as borders.
    std::array<std::array<int, kColumns + 2>, kColours> endingAt{};
    std::array<std::array<int, kColumns + 2>, kColours> startingAt{};
    ply.colourPotential.fill(0);
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        endingAt[group.colour - 1][group.lastColumn + 1] += group.value;
        startingAt[group.colour - 1][group.firstColumn + 1] += group.value;
        ply.colourPotential[group.colour - 1] += group.value;
    }
    // leftOf[k][i] sums colour k + 1's groups whose last column is at most i - 2, and
    // rightOf[k][i] sums those whose first column is at least i. For example, a group in columns
    // 3..4 counts in leftOf from index 6 on and in rightOf up to index 3. leftOf[first] and
    // rightOf[last + 2] therefore hold exactly the groups clear of columns first - 1 .. last + 1.
    for (int k = 0; k < kColours; ++k) {
        int left = 0;
        int right = 0;
        for (int i = 0; i < kColumns + 2; ++i) {
            ply.leftOf[k][i] = left;
            left += endingAt[k][i];
            ply.rightOf[k][kColumns + 1 - i] = right;
            right += startingAt[k][kColumns + 1 - i];
        }
    }
}

int MoveSearch::valueNear(const PackedBoard& after, int colour, int lo, int hi) {
    // The band is clipped to the board, and an empty band, such as lo = 5 with hi = 4, scores 0.
    lo = std::max(lo, 0);
    hi = std::min(hi, kColumns - 1);
    if (hi < lo) {
        return 0;
    }
    const PackedBoard::Plane band = PackedBoard::columns(lo, hi);
    // Four columns share a 64-bit word, so columns 5..9 lie in words 1..2.
    const int firstWord = lo / 4;
    const int lastWord = hi / 4;
    const PackedBoard::Plane& cells = after.plane(colour);
    // Only seeds inside the band start a fill, but fill follows each group beyond the band, so a
    // group is counted whole as soon as any of its seeds lies in the band.
    PackedBoard::Plane seeds = PackedBoard::paired(cells, firstWord, lastWord);
    for (int w = firstWord; w <= lastWord; ++w) {
        seeds[w] &= band[w];
    }
    int sum = 0;
    PackedBoard::Plane group;
    for (int bit = PackedBoard::lowestBit(seeds, firstWord); bit >= 0;
         bit = PackedBoard::lowestBit(seeds, bit / 64)) {
        sum += valueOfCount(PackedBoard::fill(cells, bit, group));
        takeAway(seeds, group, firstWord, lastWord);
    }
    return sum;
}

int MoveSearch::potentialAfter(const Ply& before, const Group& removed,
                               const PackedBoard::Plane& removedCells, const PackedBoard& after) {
    // Only groups that meet the changed columns or their neighbours differ between the two
    // positions; every other group is the same one, those right of the change moved left
    // by the number of columns that closed up.
    const int first = removed.firstColumn;
    const int last = removed.lastColumn;
    // closed is the number of columns that closed up, read from the change in the board's last
    // column.
    const int closed = before.board.lastColumn() - after.lastColumn();
    int sum = 0;
    // Groups clear of the change come from the side sums, and the new position's band first - 1 ..
    // last - closed + 1 is scored afresh. For example, removing a group in columns 3..5 that
    // empties one column scores band 2..5.
    if (closed != 0) {
        for (int k = 0; k < kColours; ++k) {
            sum += before.leftOf[k][first] + before.rightOf[k][last + 2] +
                   valueNear(after, k + 1, first - 1, last - closed + 1);
        }
        return sum;
    }
    // Without columns closing up, a colour's plane changes only in the columns where its
    // blocks fell, often in none.
    // The blocks above the lowest removed cell of each column fall: `fellFrom` are their
    // cells before, `fellTo` after.
    const int firstWord = first / 4;
    const int lastWord = last / 4;
    PackedBoard::Plane fellFrom{};
    PackedBoard::Plane fellTo{};
    for (int w = firstWord; w <= lastWord; ++w) {
        std::uint64_t occupiedBefore = 0;
        std::uint64_t occupiedAfter = 0;
        for (int k = 1; k <= kColours; ++k) {
            occupiedBefore |= before.board.plane(k)[w];
            occupiedAfter |= after.plane(k)[w];
        }
        const std::uint64_t above = PackedBoard::upward(removedCells[w]);
        fellFrom[w] = above & ~removedCells[w] & occupiedBefore;
        fellTo[w] = above & occupiedAfter;
    }
    const PackedBoard::Plane touched = PackedBoard::columns(first, last);
    for (int k = 0; k < kColours; ++k) {
        const PackedBoard::Plane& cellsBefore = before.board.plane(k + 1);
        const PackedBoard::Plane& cellsAfter = after.plane(k + 1);
        PackedBoard::Plane moved{};
        // These are the cells of this colour that changed within the removed group's columns:
        // removed, fallen away or landed.
        for (int w = firstWord; w <= lastWord; ++w) {
            moved[w] = (cellsBefore[w] ^ cellsAfter[w]) & touched[w];
        }
        const int lo = PackedBoard::firstColumn(moved);
        // An unchanged plane means the removed group is of another colour, since its own removed
        // cells would show here, so no group of this colour changed.
        if (lo < 0) {
            sum += before.colourPotential[k];
            continue;
        }
        // Falling blocks of this colour that touch none of their colour, neither where
        // they were nor where they land, join or split no group: the colour only loses
        // the removed group, if it is its colour.
        const PackedBoard::Plane pairedBefore =
            PackedBoard::paired(cellsBefore, firstWord, lastWord);
        const PackedBoard::Plane pairedAfter = PackedBoard::paired(cellsAfter, firstWord, lastWord);
        std::uint64_t touching = 0;
        for (int w = firstWord; w <= lastWord; ++w) {
            touching |= (pairedBefore[w] & fellFrom[w]) | (pairedAfter[w] & fellTo[w]);
        }
        if (touching == 0) {
            sum += before.colourPotential[k] - (k + 1 == removed.colour ? removed.value : 0);
            continue;
        }
        const int hi = PackedBoard::lastColumnOf(moved);
        // As in the closing case, but only around this colour's changed columns lo..hi.
        sum += before.leftOf[k][lo] + before.rightOf[k][hi + 2] +
               valueNear(after, k + 1, lo - 1, hi + 1);
    }
    return sum;
}

void MoveSearch::analyseAfter(const Ply& before, const Group& removed, const PackedBoard& after,
                              Ply& next) {
    // As in potentialAfter, with the groups listed: those away from the change are taken
    // over, those near it found afresh.
    const int first = removed.firstColumn;
    const int last = removed.lastColumn;
    // Closing up moves each bit index right of the change down by closed * kLaneBits, the bits of
    // the closed columns.
    const int closed = before.board.lastColumn() - after.lastColumn();
    const int shift = closed * PackedBoard::kLaneBits;
    int count = 0;
    int sum = 0;
    for (int i = 0; i < before.groupCount; ++i) {
        const Group& group = before.groups[i];
        // Groups ending left of first - 1 are kept as they are, and groups starting right of last
        // + 1 keep their shape but shift. Every other group is dropped here and found again in the
        // band below.
        if (group.lastColumn < first - 1) {
            next.groups[count++] = group;
            sum += group.value;
        } else if (group.firstColumn > last + 1) {
            Group& moved = next.groups[count++];
            moved = group;
            moved.evenFirst = static_cast<std::int16_t>(group.evenFirst - shift);
            moved.oddFirst = static_cast<std::int16_t>(group.oddFirst - shift);
            // An odd shift flips a cell's even or odd class, so the two first-cell fields trade
            // places.
            if (closed % 2 != 0) {
                std::swap(moved.evenFirst, moved.oddFirst);
            }
            moved.firstColumn = static_cast<std::int8_t>(group.firstColumn - closed);
            moved.lastColumn = static_cast<std::int8_t>(group.lastColumn - closed);
            sum += group.value;
        }
    }
    const int bandFirst = std::max(first - 1, 0);
    // The band runs from the old first - 1 to the new place of last + 1 and is clipped to the
    // board.
    const int bandLast = std::min(last - closed + 1, kColumns - 1);
    const PackedBoard::Plane band = PackedBoard::columns(bandFirst, bandLast);
    const int firstWord = bandFirst / 4;
    // max keeps the word range from running backwards when the band is empty.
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
            takeAway(seeds, group, firstWord, lastWord);
            next.groups[count] = describe(group, n, colour);
            sum += next.groups[count++].value;
        }
    }
    next.groupCount = count;
    next.potential = sum;
}

CandidateMove MoveSearch::evaluate(int plyIndex, int depth, int firstColumn, int lastColumn,
                                   int margin) {
    const Ply& ply = plies_[plyIndex];
    // best starts as no move at the ply's own potential, so only a move that raises the potential,
    // here or deeper, is returned.
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone,
                       static_cast<std::int16_t>(ply.potential)};
    int bestFirst = 0;
    const int excluded = board_.excludedColour();
    // The sums by side serve the leaves' potentials; many nodes have no candidate in
    // their window.
    bool summed = false;
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        // The window test and the tie-break both use the group's first even cell.
        const int column = PackedBoard::columnOf(group.evenFirst);
        if (!group.listed || column < firstColumn || column > lastColumn ||
            group.colour == excluded) {
            continue;
        }
        PackedBoard::Plane cells;
        // Plies store no cells per group, so the group's cells are filled again from its first
        // even cell.
        PackedBoard::fill(ply.board.plane(group.colour), group.evenFirst, cells);
        std::int16_t value;
        if (depth > 0) {
            // The next ply is overwritten for each candidate, and the recursion below reads it
            // before the loop moves on.
            Ply& next = plies_[plyIndex + 1];
            next.board = ply.board;
            next.board.remove(group.colour, cells);
            analyseAfter(ply, group, next.board, next);
            value = static_cast<std::int16_t>(next.potential);
            // The deeper search considers only groups within margin columns of this group's span.
            const CandidateMove deeper =
                evaluate(plyIndex + 1, depth - 1, group.firstColumn - margin,
                         group.lastColumn + margin, margin);
            // A line is worth its best position: either the move's own potential or whatever the
            // deeper plies reach.
            if (deeper.value > value) {
                value = deeper.value;
            }
        } else {
            if (!summed) {
                sumBySide(plies_[plyIndex]);
                summed = true;
            }
            // A leaf scores on a local copy, so depth 0 needs no ply beyond this one.
            PackedBoard after = ply.board;
            after.remove(group.colour, cells);
            value = static_cast<std::int16_t>(potentialAfter(ply, group, cells, after));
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

MoveSearch::BestPair MoveSearch::evaluateBoth(int plyIndex, int depth, int narrowFirst,
                                              int narrowLast, int wideFirst, int wideLast,
                                              int margin) {
    // The narrow windows lie within the wide ones, so the narrow tree's plies down to depth
    // are the wide tree's too, and are made once. Each tree keeps its best as evaluate does.
    const Ply& ply = plies_[plyIndex];
    const auto potential = static_cast<std::int16_t>(ply.potential);
    BestPair best{{CandidateMove::kNone, CandidateMove::kNone, potential},
                  {CandidateMove::kNone, CandidateMove::kNone, potential}};
    int narrowBestFirst = 0;
    int wideBestFirst = 0;
    const int excluded = board_.excludedColour();
    bool summed = false;
    for (int i = 0; i < ply.groupCount; ++i) {
        const Group& group = ply.groups[i];
        const int column = PackedBoard::columnOf(group.evenFirst);
        if (!group.listed || group.colour == excluded) {
            continue;
        }
        // At the root both windows are the same; below it, the narrow windows are built with
        // margin - 1.
        const bool narrow = column >= narrowFirst && column <= narrowLast;
        const bool wide = column >= wideFirst && column <= wideLast;
        if (!narrow && !wide) {
            continue;
        }
        PackedBoard::Plane cells;
        PackedBoard::fill(ply.board.plane(group.colour), group.evenFirst, cells);
        std::int16_t narrowValue = 0;
        std::int16_t wideValue = 0;
        // The narrow tree runs one ply deeper than the wide one. A narrow candidate therefore
        // always needs the next ply, even at depth 0, while a wide-only candidate at depth 0 is a
        // leaf.
        if (narrow || depth > 0) {
            Ply& next = plies_[plyIndex + 1];
            next.board = ply.board;
            next.board.remove(group.colour, cells);
            analyseAfter(ply, group, next.board, next);
            const auto after = static_cast<std::int16_t>(next.potential);
            narrowValue = after;
            wideValue = after;
            const int narrowFrom = group.firstColumn - (margin - 1);
            const int narrowTo = group.lastColumn + (margin - 1);
            const int wideFrom = group.firstColumn - margin;
            const int wideTo = group.lastColumn + margin;
            // Where both trees continue, one recursion serves both. Otherwise the narrow tree goes
            // on through evaluate at depth rather than depth - 1, which keeps its extra ply, and
            // uses margin - 1.
            if (narrow && wide && depth > 0) {
                const BestPair deeper = evaluateBoth(plyIndex + 1, depth - 1, narrowFrom, narrowTo,
                                                     wideFrom, wideTo, margin);
                narrowValue = std::max(narrowValue, deeper.narrow.value);
                wideValue = std::max(wideValue, deeper.wide.value);
            } else if (narrow) {
                // At depth 0 a candidate in both windows also lands here, and its wide value stays
                // the new ply's exact potential.
                const CandidateMove deeper =
                    evaluate(plyIndex + 1, depth, narrowFrom, narrowTo, margin - 1);
                narrowValue = std::max(narrowValue, deeper.value);
            } else {
                const CandidateMove deeper =
                    evaluate(plyIndex + 1, depth - 1, wideFrom, wideTo, margin);
                wideValue = std::max(wideValue, deeper.value);
            }
        } else {
            if (!summed) {
                sumBySide(plies_[plyIndex]);
                summed = true;
            }
            PackedBoard after = ply.board;
            after.remove(group.colour, cells);
            wideValue = static_cast<std::int16_t>(potentialAfter(ply, group, cells, after));
        }
        if (narrow && (narrowValue > best.narrow.value ||
                       (narrowValue == best.narrow.value && best.narrow.isMove() &&
                        group.evenFirst < narrowBestFirst))) {
            best.narrow = candidateAt(group.evenFirst, narrowValue);
            narrowBestFirst = group.evenFirst;
        }
        if (wide &&
            (wideValue > best.wide.value || (wideValue == best.wide.value && best.wide.isMove() &&
                                             group.evenFirst < wideBestFirst))) {
            best.wide = candidateAt(group.evenFirst, wideValue);
            wideBestFirst = group.evenFirst;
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
            // bits &= bits - 1 drops the lowest set bit, so each cell of the group is marked once.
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
    // Sorting by first even cell lists the moves in board order; that order lasts only until the
    // next loadRoot().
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

// Reads plies_[0] as the last loadRoot() left it, so callers must load the root first.
CandidateMove MoveSearch::greedyFromRoot() const {
    const Ply& root = plies_[0];
    CandidateMove best{CandidateMove::kNone, CandidateMove::kNone, 0};
    int bestFirst = 0;
    for (int i = 0; i < root.groupCount; ++i) {
        const Group& group = root.groups[i];
        const auto value = static_cast<std::int16_t>(group.value);
        // Unlike evaluate, there is no potential floor. The first listed group is taken whatever
        // its value, and it is replaced only by a higher value or by an equal value with an
        // earlier first cell.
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
    // depth is the narrow tree's depth, and the wide tree stops one ply earlier; both fit in the
    // depth + 1 plies that prepare() keeps.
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
        const BestPair both =
            evaluateBoth(0, depth - 1, firstColumn, lastColumn, firstColumn, lastColumn, margin);
        best = both.narrow;
        shallower = both.wide;
    } else {
        best = evaluate(0, 0, firstColumn, lastColumn, margin - 1);
        shallower = evaluate(0, 0, firstColumn, lastColumn, margin);
    }
    // On equal values the narrow, deeper result is kept.
    if (best.value < shallower.value) {
        best = shallower;
    }
    // When no move raised the potential, a full-margin search at the whole depth gets a second
    // chance.
    if (!best.isMove()) {
        best = evaluate(0, depth, firstColumn, lastColumn, margin);
    }
    if (!best.isMove()) {
        // As a last resort the greedy best root group is taken even though it does not raise the
        // potential, and the board's excluded colour is set.
        best = greedyFromRoot();
        board_.setExcludedColour(6);
    }
    return CellPos{best.column, best.row};
}

int MoveSearch::colourBound() {
    // Counts are refreshed first, since chooseMove and greedyMove clear them.
    board_.recountColours();
    int bound = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        const int count = board_.colourCount(colour);
        if (count != 0) {
            // Each colour that has cells adds count * (count - 3) + 4; for example, 5 cells add 14
            // and 1 cell adds 2.
            bound += count * (count - 3) + 4;
        }
    }
    return bound;
}
