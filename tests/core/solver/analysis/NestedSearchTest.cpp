// The nested search on the computer's player: the moves it tries, the computer's games it
// starts from, and lines that only get better and replay on the game.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Positions.h"
#include "engine/LineReplay.h"
#include "solver/analysis/NestedSearch.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {

// The last row handed to positionFromRows lands on this row, so the two-row boards below sit at
// kBottom - 1 and kBottom.
constexpr std::int8_t kBottom = kRows - 1;
// Used as the held-back argument where no colour is held back. Every group then yields a move.
constexpr int kNoneHeldBack = 6;

// A small full board of three colours, quick to search to the end many times over.
BoardSnapshot smallBoard(unsigned seed) {
    std::mt19937 random(seed);
    // Seven rows of six cells in three colours.
    std::vector<std::string> rows(7, std::string(6, '1'));
    for (std::string& row : rows) {
        for (char& cell : row) {
            cell = static_cast<char>('1' + random() % 3);
        }
    }
    return positionFromRows(rows);
}

LineReplay replayed(const BoardSnapshot& position, const BestLine& line) {
    Game game = testGame();
    setPosition(game, position);
    return LineReplay::play(game, line.moves);
}

TEST(NestedSearchTest, MovesAreOneCellPerGroupWithTheHeldBackColourOnlyWhenAlone) {
    // The 1s pair sits at the top left, three 2s join across the top right and down, the 3s pair
    // at the bottom left, and the lone 1 at the bottom matches no neighbour.
    const std::vector<std::string> mixed = {
        "1122",
        "3312",
    };
    const struct {
        std::vector<std::string> rows;
        int heldBack;
        std::vector<CellPos> moves;
        int limit = kCellCount;
    } cases[] = {
        {mixed, kNoneHeldBack, {{0, kBottom - 1}, {2, kBottom - 1}, {0, kBottom}}},
        {mixed, 2, {{0, kBottom - 1}, {0, kBottom}}},
        {mixed, 1, {{2, kBottom - 1}, {0, kBottom}}},
        {{"11", "23"}, 1, {{0, kBottom - 1}}},
        {{"12", "21"}, kNoneHeldBack, {}},
        // Taking the 3s leaves a group of three 1s and one of three 2s (potential 8), the
        // 1s two pairs (6), the 2s two pairs (4).
        {mixed, kNoneHeldBack, {{0, kBottom}, {0, kBottom - 1}}, 2},
        {mixed, kNoneHeldBack, {{0, kBottom}}, 1},
        {mixed, 1, {{0, kBottom}}, 1},
    };
    for (const auto& c : cases) {
        // limit defaults to kCellCount, which places no cap on the list.
        EXPECT_EQ(NestedSearch::movesAt(positionFromRows(c.rows), c.heldBack, c.limit), c.moves)
            << c.rows[0] << " held back " << c.heldBack << " limit " << c.limit;
    }
}

TEST(NestedSearchTest, PlayOutIsTheComputersAttemptPlayedToTheEnd) {
    Game game = testGame();
    game.setSeed(12345);
    game.newGame(true);
    // The smartness of 1 here matches the 1 passed to playOut, so both replay the same attempts.
    UnattendedWindow window(1);
    const SolverResult result = ComputerRun(game.state(), window).run();

    NestedSearch search(game.state());
    for (int attempt = 1; attempt <= SolverResult::kAttempts; ++attempt) {
        const auto line = search.playOut(attempt, 1, {});
        ASSERT_TRUE(line.has_value());
        const AttemptFigures& figures = result.attempts[attempt - 1];
        // Attempts the computer gave up on are excluded from the score and move-count comparison.
        if (!figures.gaveUp) {
            EXPECT_EQ(line->score, figures.finalScore) << attempt;
            EXPECT_EQ(static_cast<int>(line->moves.size()), figures.moveCount) << attempt;
        }
        // An attempt that matches the best score must produce the very moves the run reported.
        if (figures.finalScore == result.bestScore) {
            EXPECT_EQ(line->moves, result.moves) << attempt;
        }
        const LineReplay replay = LineReplay::play(game, line->moves);
        EXPECT_TRUE(replay.gameOver) << attempt;
        EXPECT_EQ(replay.score, line->score) << attempt;
    }
}

TEST(NestedSearchTest, ImprovedLinesOnlyGrowAndReplayWithTheirScore) {
    bool anyImprovement = false;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // Runs each board with colour 1 held back and with none held back.
        for (int heldBack : {1, kNoneHeldBack}) {
            const BoardSnapshot position = smallBoard(seed);
            NestedSearch search(position);
            const auto seedLine = search.playOut(heldBack, 1, {});
            ASSERT_TRUE(seedLine.has_value());
            std::vector<int> improvements;
            const BestLine best =
                search.improve(*seedLine, heldBack, 1, kCellCount, {}, [&](const BestLine& line) {
                    // Each reported line must strictly beat the previous one, or the seed line for
                    // the first report.
                    EXPECT_GT(line.score,
                              improvements.empty() ? seedLine->score : improvements.back());
                    EXPECT_EQ(replayed(position, line).score, line.score);
                    improvements.push_back(line.score);
                });
            EXPECT_GE(best.score, seedLine->score);
            if (!improvements.empty()) {
                EXPECT_EQ(best.score, improvements.back());
                anyImprovement = true;
            }
            const LineReplay replay = replayed(position, best);
            EXPECT_TRUE(replay.allMovesPlayed) << seed;
            EXPECT_TRUE(replay.gameOver) << seed;
            EXPECT_EQ(replay.score, best.score) << seed;
        }
    }
    // At least one of the eight runs must improve, so the callback checks are really exercised.
    EXPECT_TRUE(anyImprovement);
}

TEST(NestedSearchTest, AStopRequestHandsBackTheBestLineSoFar) {
    const BoardSnapshot position = smallBoard(7);
    NestedSearch search(position);
    const auto always = [] { return true; };
    // A stop request that always answers true makes playOut give up with no line.
    EXPECT_FALSE(search.playOut(1, 1, always).has_value());

    const BestLine seedLine = *search.playOut(1, 1, {});
    // Stopped before any improvement, improve must return the seed line unchanged.
    const BestLine stopped = search.improve(seedLine, 1, 1, kCellCount, always, {});
    EXPECT_EQ(stopped.score, seedLine.score);
    EXPECT_EQ(stopped.moves, seedLine.moves);
}

}  // namespace
