// The look-ahead's rules on small hand-made positions: empty lists, the excluded colour
// and the greedy fall-back, tie rules, the column range and the optimistic bound.
#include <gtest/gtest.h>

#include <vector>

#include "Positions.h"
#include "solver/lookahead/MoveSearch.h"
#include "solver/lookahead/SearchBoard.h"

namespace {

struct Fixture {
    SearchBoard board;
    MoveSearch search{board};

    explicit Fixture(const std::vector<std::string>& rows, int excluded = 0) {
        board.setState(positionFromRows(rows));
        board.setExcludedColour(excluded);
    }
};

constexpr CandidateMove kNoMove{-1, -1, 0};

TEST(MoveSearchTest, BoardWithoutGroupsHasNoMoves) {
    Fixture f({"121", "212"});
    std::vector<CandidateMove> list;
    EXPECT_EQ(f.search.listMoves(list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(f.search.evaluateMoves(2, 0, 19, 1), kNoMove);
    EXPECT_EQ(f.search.greedyMove(), kNoMove);
    EXPECT_EQ(f.search.chooseMove(2, 0, 19, 1), (CellPos{-1, -1}));
}

TEST(MoveSearchTest, EmptyBoardHasNoMovesAndNoBound) {
    Fixture f({});
    std::vector<CandidateMove> list;
    EXPECT_EQ(f.search.listMoves(list), 0);
    EXPECT_EQ(f.search.potential(), 0);
    EXPECT_EQ(f.search.colourBound(), 0);
}

TEST(MoveSearchTest, CandidatesComeInScanOrderWithTheirFirstEvenCell) {
    // Rows 12..14. A lone 2 at (0, 14); 1s at (0, 12..13); 2s at (1, 12..13) and (2, 13);
    // 1s at (1..2, 14); 3s at (2, 12) and column 3. Even cells are visited bottom first,
    // column by column, so the pair of 1s at the bottom comes after the 2s above it.
    Fixture f({"1233", "1223", "2113"});
    std::vector<CandidateMove> list;
    const int sum = f.search.listMoves(list);
    const std::vector<CandidateMove> expected{{0, 12, 2}, {1, 13, 4}, {2, 14, 2}, {2, 12, 8}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(sum, 16);
    EXPECT_EQ(f.search.potential(), 16);
}

TEST(MoveSearchTest, ExcludedColourFallsBackToTheMostValuableGroupAndEndsTheExclusion) {
    Fixture f({"1.11", "1.11", "1211"}, 1);
    EXPECT_EQ(f.search.chooseMove(2, 0, 19, 1), (CellPos{2, 14}));
    EXPECT_EQ(f.board.excludedColour(), SearchBoard::kNoColourHeldBack);
}

TEST(MoveSearchTest, GreedyTakesTheLargestGroupAndTheFirstOfEqualOnes) {
    struct Case {
        std::vector<std::string> rows;
        CandidateMove expected;
    };
    const Case cases[] = {
        {{"1212", "1212"}, {0, 14, 2}},
        {{"12233", "12433"}, {3, 13, 8}},
        {{"12", "34", "34"}, {0, 14, 2}},
    };
    for (const Case& test : cases) {
        Fixture f(test.rows);
        EXPECT_EQ(f.search.greedyMove(), test.expected) << test.rows[0];
    }
}

TEST(MoveSearchTest, SeparatePairsThatNoMoveCanJoinGiveTheGreedyMove) {
    // Removing any pair only loses its value; nothing can merge.
    Fixture f({"1234", "1234"}, SearchBoard::kNoColourHeldBack);
    EXPECT_EQ(f.search.evaluateMoves(3, 0, 19, 1).isMove(), false);
    EXPECT_EQ(f.search.chooseMove(3, 0, 19, 1), (CellPos{0, 14}));
    EXPECT_EQ(f.board.excludedColour(), SearchBoard::kNoColourHeldBack);
}

TEST(MoveSearchTest, MergingMoveIsPreferredOverCashingIn) {
    // Removing the 2-pair lets the 1-pairs above and below join into a group of four:
    // potential 8 instead of 6, where cashing in a 1-pair leaves 4.
    Fixture f({"1", "1", "2", "2", "1", "1", "3"});
    const CandidateMove best = f.search.evaluateMoves(0, 0, 19, 1);
    EXPECT_EQ(best, (CandidateMove{0, 10, 8}));
}

TEST(MoveSearchTest, EqualLookAheadValuesKeepTheEarlierCandidate) {
    // Columns 0 and 2 are alike, column 1 keeps them apart: removing either 2-pair makes
    // a group of four 1s, potential 14 instead of 12. The lower column wins.
    Fixture f({"131", "141", "232", "242", "131", "141"});
    const CandidateMove best = f.search.evaluateMoves(0, 0, 19, 1);
    EXPECT_EQ(best, (CandidateMove{0, 12, 14}));
    EXPECT_EQ(f.search.evaluateMoves(0, 1, 19, 1), (CandidateMove{2, 12, 14}));
}

TEST(MoveSearchTest, ColumnRangeFiltersByTheRepresentativeCellsColumn) {
    // The pair of 2s lies in columns 0 and 1; its first even cell is (1, 13). Removing it
    // makes two pairs of 1s and 3s.
    Fixture f({"13", "22", "13"});
    EXPECT_EQ(f.search.evaluateMoves(0, 0, 19, 0), (CandidateMove{1, 13, 4}));
    EXPECT_EQ(f.search.evaluateMoves(0, 1, 1, 0), (CandidateMove{1, 13, 4}));
    EXPECT_EQ(f.search.evaluateMoves(0, 0, 0, 0), (CandidateMove{-1, -1, 2}));
}

TEST(MoveSearchTest, StateAndHistoryAreUnchangedAfterChoosing) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        SearchBoard board;
        board.setState(randomPosition(seed));
        board.pushSnapshot();
        const BoardSnapshot before = board.state();
        MoveSearch search(board);
        search.chooseMove(2, 0, 19, 1);
        EXPECT_EQ(board.state(), before);
        ASSERT_EQ(board.history().size(), 1u);
        EXPECT_EQ(board.history().back(), before);
    }
}

TEST(MoveSearchTest, ColourBoundCountsEveryColourAsOneGroup) {
    struct Case {
        std::vector<std::string> rows;
        int bound;
    };
    const Case cases[] = {
        {{"1"}, 2},
        {{"1111111111"}, 74},
        {{"12", "12"}, 4},
        {{"11111111112"}, 76},
    };
    for (const Case& test : cases) {
        Fixture f(test.rows);
        EXPECT_EQ(f.search.colourBound(), test.bound) << test.rows[0];
    }
}

}  // namespace
