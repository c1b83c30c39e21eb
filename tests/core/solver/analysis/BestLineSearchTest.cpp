// The best-line search over every held-back colour and stage, on one or more threads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Positions.h"
#include "engine/LineReplay.h"
#include "solver/analysis/BestLineSearch.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {

// Far more time than the small boards need: these searches end when every stage has run.
constexpr double kAmpleSeconds = 3600;

// Seeding mt19937 gives the same 7 x 7 board of four colours on every run for a given seed.
BoardSnapshot smallBoard(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> rows(7, std::string(7, '1'));
    for (std::string& row : rows) {
        for (char& cell : row) {
            cell = static_cast<char>('1' + random() % 4);
        }
    }
    return positionFromRows(rows, 100);
}

// Replays the line on a fresh test game set to the position, showing the line is legal from there
// and reaches its score.
LineReplay replayed(const BoardSnapshot& position, const BestLine& line) {
    Game game = testGame();
    setPosition(game, position);
    return LineReplay::play(game, line.moves);
}

// The computer's quickest run, whose games are the search's first lines.
int computersBest(const BoardSnapshot& position) {
    // The computer's run at the lowest smartness sets the floor the search must reach or beat.
    UnattendedWindow window(SolverRun::kMinSmartness);
    return ComputerRun(position, window).run().bestScore;
}

TEST(BestLineSearchTest, EveryStageRunsAndTheLineBeatsTheComputerAndReplays) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const BoardSnapshot position = smallBoard(seed);
        int scoreOnOneThread = 0;
        // One and two threads on the same board. Their scores are compared below.
        for (unsigned threads : {1u, 2u}) {
            BestLineSearch::Settings settings;
            settings.seconds = kAmpleSeconds;
            settings.threads = threads;
            const auto outcome = BestLineSearch(position, settings).run();
            EXPECT_EQ(outcome.threads, threads);
            // With ample time, every held-back choice finishes at every stage.
            EXPECT_EQ(outcome.searchesFinished,
                      BestLineSearch::kHeldBackChoices * BestLineSearch::kStages);
            EXPECT_GE(outcome.line.score, computersBest(position)) << seed;
            const LineReplay replay = replayed(position, outcome.line);
            EXPECT_TRUE(replay.allMovesPlayed) << seed;
            EXPECT_TRUE(replay.gameOver) << seed;
            // The reported score must match what the moves actually earn when played.
            EXPECT_EQ(replay.score, outcome.line.score) << seed;
            // Each colour's stages run one after the other whatever the threads do.
            if (threads == 1) {
                scoreOnOneThread = outcome.line.score;
            } else {
                EXPECT_EQ(outcome.line.score, scoreOnOneThread) << seed;
            }
        }
    }
}

TEST(BestLineSearchTest, LaterStagesNeverLowerTheScore) {
    const BoardSnapshot position = smallBoard(4);
    int previous = 0;
    // lastStage caps how many stages run, 0 to kStages - 1. Each run starts afresh.
    for (int lastStage = 0; lastStage < BestLineSearch::kStages; ++lastStage) {
        BestLineSearch::Settings settings;
        settings.seconds = kAmpleSeconds;
        settings.lastStage = lastStage;
        const auto outcome = BestLineSearch(position, settings).run();
        // Each extra stage adds one finished search per held-back choice.
        EXPECT_EQ(outcome.searchesFinished, BestLineSearch::kHeldBackChoices * (lastStage + 1));
        // A run allowed more stages must never score below one allowed fewer.
        EXPECT_GE(outcome.line.score, previous) << lastStage;
        previous = outcome.line.score;
    }
}

TEST(BestLineSearchTest, ASearchOutOfTimeStillHandsOverACompleteLine) {
    Game game = testGame();
    game.setSeed(1);
    game.newGame(true);
    BestLineSearch::Settings settings;
    // With a microsecond the time runs out at once, yet the line must still play through to game
    // over.
    settings.seconds = 1e-6;
    const auto outcome = BestLineSearch(game.state(), settings).run();
    const LineReplay replay = LineReplay::play(game, outcome.line.moves);
    EXPECT_FALSE(outcome.line.moves.empty());
    EXPECT_TRUE(replay.allMovesPlayed);
    EXPECT_TRUE(replay.gameOver);
    EXPECT_EQ(replay.score, outcome.line.score);
}

TEST(BestLineSearchTest, MemoryBoundsTheNumberOfWorkers) {
    const struct {
        std::size_t memoryBytes;
        unsigned threads;
        unsigned expected;
    } cases[] = {
        {0, 2, 1},
        {BestLineSearch::bytesPerWorker(), 2, 1},
        {2 * BestLineSearch::bytesPerWorker() - 1, 2, 1},
        {2 * BestLineSearch::bytesPerWorker(), 2, 2},
        {100 * BestLineSearch::bytesPerWorker(), 3, 3},
    };
    for (const auto& c : cases) {
        BestLineSearch::Settings settings;
        settings.seconds = kAmpleSeconds;
        settings.threads = c.threads;
        settings.memoryBytes = c.memoryBytes;
        // A single stage keeps each run short, since only the worker count is checked.
        settings.lastStage = 0;
        const auto outcome = BestLineSearch(smallBoard(5), settings).run();
        EXPECT_EQ(outcome.threads, c.expected) << c.memoryBytes;
    }
}

TEST(BestLineSearchTest, APositionWithoutGroupsGivesAnEmptyLineAtItsScore) {
    BestLineSearch::Settings settings;
    settings.seconds = kAmpleSeconds;
    // Every cell is alone, so no move exists and the position's given score stands.
    const auto outcome = BestLineSearch(positionFromRows({"12", "21"}, 40), settings).run();
    EXPECT_TRUE(outcome.line.moves.empty());
    EXPECT_EQ(outcome.line.score, 40);
}

}  // namespace
