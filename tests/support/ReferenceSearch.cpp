/*
 * A reference look-ahead that chooses moves directly on a ReferenceSearchBoard. listMoves and
 * potential mark each group once and score it. evaluateMoves tries each candidate by pushing a
 * snapshot, removing and collapsing, scoring what is left and recursing into the columns the move
 * touched, then popping. chooseMove compares two search settings and falls back first to a wider
 * search, then to a greedy pick. Each trial is undone with popSnapshot before the next candidate
 * is tried.
 */
#include "ReferenceSearch.h"

#include "solver/lookahead/SearchBoard.h"

namespace {

// A group of n blocks scores n * (n - 3) + 4: 2 blocks give 2, 3 give 4 and 5 give 14. An empty
// count gives 0.
std::int16_t valueOf(int n) {
    return static_cast<std::int16_t>(n == 0 ? 0 : n * (n - 3) + 4);
}

}  // namespace

int ReferenceSearch::listMoves(std::vector<CandidateMove>& list) {
    board_.clearMarks();
    const BoardSnapshot& state = board_.state();
    if (state.lastColumn < 0) {
        return 0;
    }
    std::int16_t sum = 0;
    for (int c = 0; c <= state.lastColumn; ++c) {
        // Only alternate cells are visited: even columns start at row 14 and odd ones at 13,
        // stepping up by 2 to the column top. A group made only of skipped cells is never counted.
        for (int r = 14 - c % 2; r >= state.columnTop[c]; r -= 2) {
            // A marked cell belongs to a group already counted, so each group is counted once.
            if (board_.mark(c, r) == 0) {
                // The count is reset so that markGroup returns the size of this group alone.
                board_.setMarkedCount(0);
                const std::int8_t n = board_.markGroup(c, r, Board::FillMode::kMark);
                // markGroup returns 0 for a lone block, so single blocks are never offered as
                // moves.
                if (n != 0) {
                    list.push_back(CandidateMove{static_cast<std::int8_t>(c),
                                                 static_cast<std::int8_t>(r), valueOf(n)});
                    sum = static_cast<std::int16_t>(sum + valueOf(n));
                }
            }
        }
    }
    return sum;
}

int ReferenceSearch::potential() {
    board_.clearMarks();
    const BoardSnapshot& state = board_.state();
    if (state.lastColumn < 0) {
        return 0;
    }
    std::int16_t sum = 0;
    for (int c = 0; c <= state.lastColumn; ++c) {
        for (int r = 14 - c % 2; r >= state.columnTop[c]; r -= 2) {
            if (board_.mark(c, r) == 0) {
                board_.setMarkedCount(0);
                const std::int8_t n = board_.markGroup(c, r, Board::FillMode::kMark);
                // This is the same walk as listMoves without building a list. It gives the total
                // value of the board's groups and is used to judge the position a trial move
                // leaves.
                sum = static_cast<std::int16_t>(sum + valueOf(n));
            }
        }
    }
    return sum;
}

CandidateMove ReferenceSearch::evaluateMoves(int depth, int firstColumn, int lastColumn,
                                             int margin) {
    std::vector<CandidateMove> list;
    const int sum = listMoves(list);
    // best starts with no move and the current board's potential. A candidate is kept only if it
    // beats that value, so column stays -1 when none does.
    CandidateMove best{-1, -1, static_cast<std::int16_t>(sum)};
    for (CandidateMove& candidate : list) {
        // Candidates outside the column window are skipped. Below the top level, the window is the
        // touched columns widened by margin on each side.
        if (candidate.column < firstColumn || candidate.column > lastColumn) {
            continue;
        }
        // Groups of the held-back colour are never tried.
        if (board_.cell(candidate.column, candidate.row) == board_.excludedColour()) {
            continue;
        }
        board_.pushSnapshot();
        board_.removeGroup(candidate.column, candidate.row);
        board_.collapse();
        candidate.value = static_cast<std::int16_t>(potential());
        // Depth 0 scores one move only. A deeper search raises the candidate to the best value
        // found further on, looking only near where this move changed the board.
        if (depth != 0) {
            const CandidateMove deeper =
                evaluateMoves(depth - 1, board_.firstTouchedColumn() - margin,
                              board_.lastTouchedColumn() + margin, margin);
            if (deeper.value > candidate.value) {
                candidate.value = deeper.value;
            }
        }
        if (candidate.value > best.value) {
            best = candidate;
        }
        // Popping restores the board before the next candidate. best holds its own copy of the
        // candidate, so popping does not change it.
        board_.popSnapshot();
    }
    return best;
}

CandidateMove ReferenceSearch::greedyMove() {
    // Picks the listed group with the highest value, keeping the first one listed on a tie. With
    // no groups it returns column -1.
    board_.pushSnapshot();
    std::vector<CandidateMove> list;
    listMoves(list);
    CandidateMove best{-1, -1, 0};
    if (!list.empty()) {
        best = list.front();
        for (const CandidateMove& candidate : list) {
            if (candidate.value > best.value) {
                best = candidate;
            }
        }
    }
    board_.popSnapshot();
    return best;
}

CellPos ReferenceSearch::chooseMove(int smartness, int firstColumn, int lastColumn, int margin) {
    board_.pushSnapshot();
    // Two searches are compared: full depth with the margin one narrower, and one level shallower
    // with the full margin. The shallower result replaces the first only when it is strictly
    // higher.
    CandidateMove e0 = evaluateMoves(smartness, firstColumn, lastColumn, margin - 1);
    board_.popSnapshot();
    board_.pushSnapshot();
    const CandidateMove e1 = evaluateMoves(smartness - 1, firstColumn, lastColumn, margin);
    board_.popSnapshot();
    if (e0.value < e1.value) {
        e0 = e1;
    }
    // If neither search found a move that beats the board's current potential, full depth is tried
    // again with the full margin.
    if (e0.column == -1) {
        board_.pushSnapshot();
        e0 = evaluateMoves(smartness, firstColumn, lastColumn, margin);
        board_.popSnapshot();
    }
    // The last fallback is the greedy biggest group, and the colour hold-back is switched off
    // after it.
    if (e0.column == -1) {
        e0 = greedyMove();
        board_.setExcludedColour(SearchBoard::kNoColourHeldBack);
    }
    return CellPos{e0.column, e0.row};
}

int ReferenceSearch::colourBound() {
    board_.recountColours();
    int bound = 0;
    // Applies the group formula to each colour's whole count, as if all blocks of a colour formed
    // one group. Colours with 4 and 2 blocks give 8 + 2 = 10.
    for (int colour = 1; colour <= 5; ++colour) {
        const int count = board_.colourCount(colour);
        if (count != 0) {
            bound += count * (count - 3) + 4;
        }
    }
    return bound;
}
