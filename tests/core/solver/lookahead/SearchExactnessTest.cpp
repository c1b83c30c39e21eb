// The fast board and search against the plain reference: same cells, marks and counts
// after every board operation, same candidate lists, potentials, look-ahead values and
// chosen moves, and the same games from whole six-attempt runs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Positions.h"
#include "ReferencePlayer.h"
#include "ReferenceSearch.h"
#include "ReferenceSearchBoard.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"
#include "solver/lookahead/MoveSearch.h"
#include "solver/lookahead/SearchBoard.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {

struct BoardPair {
    SearchBoard fast;
    ReferenceSearchBoard reference;

    // Both boards get the same position and excluded colour, so every test starts them equal. The
    // default of 0 is what a fresh board reports.
    explicit BoardPair(const BoardSnapshot& position, int excluded = 0) {
        fast.setState(position);
        reference.setState(position);
        fast.setExcludedColour(excluded);
        reference.setExcludedColour(excluded);
    }
};

// After a scan markedCount holds whatever the last fill counted, which nothing reads.
void expectSameBoards(const SearchBoard& fast, const ReferenceSearchBoard& reference,
                      bool sameMarkedCount = true) {
    // Compares the snapshot, the touched column span, each column's lowest removed row and every
    // mark over the whole grid. These are ASSERTs inside a helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test on the first difference.
    ASSERT_EQ(fast.state(), reference.state());
    if (sameMarkedCount) {
        ASSERT_EQ(fast.markedCount(), reference.markedCount());
    }
    ASSERT_EQ(fast.firstTouchedColumn(), reference.firstTouchedColumn());
    ASSERT_EQ(fast.lastTouchedColumn(), reference.lastTouchedColumn());
    for (int c = 0; c < kColumns; ++c) {
        ASSERT_EQ(fast.lowestRemovedRow(c), reference.lowestRemovedRow(c)) << "column " << c;
        for (int r = 0; r < kRows; ++r) {
            ASSERT_EQ(fast.mark(c, r), reference.mark(c, r)) << c << "," << r;
        }
    }
}

// Positions with few colours make large groups, five colours many small ones.
BoardSnapshot mixedPosition(unsigned seed) {
    // seed % 4 cycles the colour count through 2, 3, 4 and 5.
    return randomPosition(seed, 2 + seed % 4);
}

TEST(SearchExactnessTest, BoardOperationsMatchOnRandomPositions) {
    // A fixed seed gives the same marks, cells and modes on every run.
    std::mt19937 random(7);
    for (unsigned seed = 0; seed < 300; ++seed) {
        BoardPair boards(mixedPosition(seed));
        // Leftover marks of every mode, as earlier fills leave them.
        for (int i = 0; i < 40; ++i) {
            const int c = static_cast<int>(random() % kColumns);
            const int r = static_cast<int>(random() % kRows);
            // random() % 4 covers all four FillMode values, and each leftover mark is set
            // identically on both boards.
            const auto mode = static_cast<Board::FillMode>(random() % 4);
            boards.fast.setMark(c, r, mode);
            boards.reference.setMark(c, r, mode);
        }
        // Up to 30 steps while any column is left. The column is drawn within 0..lastColumn, but
        // the row is drawn over all rows, so empty cells are tried too.
        for (int step = 0; step < 30 && boards.fast.lastColumn() >= 0; ++step) {
            const int c = static_cast<int>(random() % (boards.fast.lastColumn() + 1));
            const int r = static_cast<int>(random() % kRows);
            // Operations draw only the values 1 to 3, one of which is kRemove; the leftover marks
            // above also used 0.
            const auto mode = static_cast<Board::FillMode>(1 + random() % 3);
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " step " << step << " mode "
                                              << Board::markOf(mode) << " at " << c << "," << r);
            if (mode == Board::FillMode::kRemove) {
                // Removal is compared in three stages: its result, the boards before collapse, and
                // collapse's result. The boards before collapse include the touched columns and
                // removed rows that collapse then uses.
                EXPECT_EQ(boards.fast.removeGroup(c, r), boards.reference.removeGroup(c, r));
                ASSERT_NO_FATAL_FAILURE(expectSameBoards(boards.fast, boards.reference));
                EXPECT_EQ(boards.fast.collapse(), boards.reference.collapse());
            } else {
                // A starting count of 0 to 2 is set on both boards, so the fill's result and the
                // count it leaves are compared from a nonzero start as well.
                const int start = static_cast<int>(random() % 3);
                boards.fast.setMarkedCount(start);
                boards.reference.setMarkedCount(start);
                EXPECT_EQ(boards.fast.markGroup(c, r, mode),
                          boards.reference.markGroup(c, r, mode));
            }
            ASSERT_NO_FATAL_FAILURE(expectSameBoards(boards.fast, boards.reference));
            // The boards are compared again after the end-of-game test, so any marks or counts it
            // leaves must agree too.
            EXPECT_EQ(boards.fast.noGroupLeft(), boards.reference.noGroupLeft());
            ASSERT_NO_FATAL_FAILURE(expectSameBoards(boards.fast, boards.reference));
        }
    }
}

TEST(SearchExactnessTest, CandidateListsAndPotentialsMatch) {
    for (unsigned seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        // No colour is excluded here; the exclusion is varied in the look-ahead tests below.
        BoardPair boards(mixedPosition(seed));
        MoveSearch fast(boards.fast);
        ReferenceSearch reference(boards.reference);
        std::vector<CandidateMove> fastList;
        std::vector<CandidateMove> referenceList;
        // The lists are compared as well as the returned values. The boards are then compared
        // without markedCount, which the existing note on expectSameBoards covers.
        EXPECT_EQ(fast.listMoves(fastList), reference.listMoves(referenceList));
        EXPECT_EQ(fastList, referenceList);
        ASSERT_NO_FATAL_FAILURE(expectSameBoards(boards.fast, boards.reference, false));
        EXPECT_EQ(fast.potential(), reference.potential());
        ASSERT_NO_FATAL_FAILURE(expectSameBoards(boards.fast, boards.reference, false));
        EXPECT_EQ(fast.greedyMove(), reference.greedyMove());
        EXPECT_EQ(fast.colourBound(), reference.colourBound());
        // The loop runs to kColours inclusive, so colour 0 is counted too.
        for (int colour = 0; colour <= kColours; ++colour) {
            EXPECT_EQ(boards.fast.colourCount(colour), boards.reference.colourCount(colour));
        }
    }
}

TEST(SearchExactnessTest, LookAheadValuesMatchWithColumnRangesAndExclusions) {
    std::mt19937 random(11);
    for (unsigned seed = 0; seed < 160; ++seed) {
        const int depth = static_cast<int>(seed % 3);
        // first ranges from -2 to 9 and last from first to first + 9. Ranges can therefore start
        // left of column 0, run past the last column, or cover no occupied column at all.
        const int first = static_cast<int>(random() % 12) - 2;
        const int last = first + static_cast<int>(random() % 10);
        const int margin = static_cast<int>(random() % 3);
        // Excluded colours run from 0 to 6.
        const int excluded = static_cast<int>(random() % 7);
        SCOPED_TRACE(::testing::Message()
                     << "seed " << seed << " depth " << depth << " columns " << first << ".."
                     << last << " margin " << margin << " excluded " << excluded);
        BoardPair boards(mixedPosition(seed), excluded);
        const BoardSnapshot before = boards.fast.state();
        MoveSearch fast(boards.fast);
        ReferenceSearch reference(boards.reference);
        EXPECT_EQ(fast.evaluateMoves(depth, first, last, margin),
                  reference.evaluateMoves(depth, first, last, margin));
        // The look-ahead must hand back both boards exactly as they were, and the fast board with
        // an empty snapshot history.
        EXPECT_EQ(boards.fast.state(), before);
        EXPECT_EQ(boards.reference.state(), before);
        EXPECT_TRUE(boards.fast.history().empty());
    }
}

// The two look-aheads of a choice share their upper plies; any depth, margin and column range
// must still give the reference's move.
TEST(SearchExactnessTest, ChosenMovesMatchForEveryDepthMarginAndColumnRange) {
    struct ColumnRange {
        int first;
        int last;
    };
    // The full width, a middle span, and a single column.
    const ColumnRange ranges[] = {{0, kColumns - 1}, {3, 9}, {12, 12}};
    for (unsigned seed = 0; seed < 12; ++seed) {
        const BoardSnapshot position = mixedPosition(2000 + seed);
        // Smartness 0 would make the reference's shallower look-ahead endless.
        for (int smartness = 1; smartness <= 3; ++smartness) {
            for (int margin = 0; margin <= 2; ++margin) {
                for (const ColumnRange& range : ranges) {
                    SCOPED_TRACE(::testing::Message()
                                 << "seed " << seed << " smartness " << smartness << " margin "
                                 << margin << " columns " << range.first << ".." << range.last);
                    // A fresh pair for every combination keeps one choice from affecting the next.
                    // The excluded colour is seed % 7.
                    BoardPair boards(position, static_cast<int>(seed % 7));
                    MoveSearch fast(boards.fast);
                    ReferenceSearch reference(boards.reference);
                    ASSERT_EQ(fast.chooseMove(smartness, range.first, range.last, margin),
                              reference.chooseMove(smartness, range.first, range.last, margin));
                    // Besides the move, the excluded colour and the board left after the choice
                    // must agree.
                    ASSERT_EQ(boards.fast.excludedColour(), boards.reference.excludedColour());
                    ASSERT_EQ(boards.fast.state(), boards.reference.state());
                }
            }
        }
    }
}

// Games played move by move with the fast search and the reference side by side: whole
// games at smartness 1 and 2, and the first moves of games at smartness 3 and 4, where the
// search cuts off most, from positions with five colours and with three, where groups grow
// large.
TEST(SearchExactnessTest, ChosenMovesMatchAlongGames) {
    struct GameCase {
        BoardSnapshot position;
        int smartness;
        int excluded;
        // -1: to the end of the game.
        int moves;
    };
    std::vector<GameCase> cases;
    for (unsigned seed = 0; seed < 6; ++seed) {
        // Six whole games (moves -1) at smartness 1 or 2, with excluded colours 1 to 6.
        cases.push_back({randomPosition(1000 + seed), 1 + static_cast<int>(seed % 2),
                         1 + static_cast<int>(seed % 6), -1});
    }
    for (unsigned seed = 0; seed < 4; ++seed) {
        // Four 12-move openings at smartness 3 or 4: the first two on five colours, the others on
        // three.
        cases.push_back({randomPosition(3000 + seed, seed < 2 ? 5 : 3),
                         3 + static_cast<int>(seed % 2), 1 + static_cast<int>(seed % 6), 12});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const GameCase& game = cases[i];
        BoardPair boards(game.position, game.excluded);
        MoveSearch fast(boards.fast);
        ReferenceSearch reference(boards.reference);
        int move = 0;
        // The loop ends when the move count is reached, which never happens for -1, or when the
        // reference has no group left. The fast board's own end test is asserted separately inside
        // the loop.
        for (; move != game.moves && !boards.reference.noGroupLeft(); ++move) {
            SCOPED_TRACE(::testing::Message()
                         << "case " << i << " smartness " << game.smartness << " move " << move);
            ASSERT_FALSE(boards.fast.noGroupLeft());
            // Every move uses the full column range and margin 1. Snapshot history sizes must
            // match after each choice.
            const CellPos chosen = fast.chooseMove(game.smartness, 0, kColumns - 1, 1);
            ASSERT_EQ(chosen, reference.chooseMove(game.smartness, 0, kColumns - 1, 1));
            ASSERT_EQ(boards.fast.excludedColour(), boards.reference.excludedColour());
            ASSERT_EQ(boards.fast.state(), boards.reference.state());
            ASSERT_EQ(boards.fast.history().size(), boards.reference.history().size());
            // The chosen move is applied to both boards by removal and collapse, and the boards
            // must match before the next choice.
            boards.fast.removeGroup(chosen.column, chosen.row);
            boards.fast.collapse();
            boards.reference.removeGroup(chosen.column, chosen.row);
            boards.reference.collapse();
            ASSERT_EQ(boards.fast.state(), boards.reference.state());
        }
        // Stopping short of the move count means the reference found no group, so the fast board
        // must agree.
        if (move != game.moves) {
            EXPECT_TRUE(boards.fast.noGroupLeft()) << "case " << i;
        }
    }
}

TEST(SearchExactnessTest, WholeRunsHandOverTheSameGames) {
    const std::uint32_t seeds[] = {1, 2024};
    for (std::uint32_t seed : seeds) {
        // Seed 1 runs at smartness 1 and seed 2024 at smartness 2.
        const int smartness = seed == 1 ? 1 : 2;
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " smartness " << smartness);
        const Game game = FirstGroupPlayer::deal(seed);
        UnattendedWindow fastWindow(smartness);
        // The fast run goes through ComputerRun, the reference through SolverRun with
        // ReferencePlayer. Each gets its own UnattendedWindow, whose shown() records are compared
        // at the end.
        const SolverResult fast = ComputerRun(game.state(), fastWindow).run();
        ReferencePlayer referencePlayer(game.state());
        UnattendedWindow referenceWindow(smartness);
        const SolverResult reference = SolverRun(referencePlayer, referenceWindow).run();

        EXPECT_TRUE(fast.finished);
        EXPECT_EQ(fast.moves, reference.moves);
        EXPECT_EQ(fast.bestScore, reference.bestScore);
        EXPECT_GT(fast.bestScore, 0);
        for (int k = 0; k < SolverResult::kAttempts; ++k) {
            // All kAttempts attempts are compared, not only the best.
            EXPECT_EQ(fast.attempts[k].finalScore, reference.attempts[k].finalScore) << k;
            EXPECT_EQ(fast.attempts[k].moveCount, reference.attempts[k].moveCount) << k;
            EXPECT_EQ(fast.attempts[k].gaveUp, reference.attempts[k].gaveUp) << k;
        }
        EXPECT_EQ(fastWindow.shown(), referenceWindow.shown());
    }
}

}  // namespace
