// The six-attempt run against a stand-in window: progress, the score counter, giving up,
// the hand-over of the best game and the stop request.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "Positions.h"
#include "RecordingWindow.h"
#include "RunScripts.h"
#include "ScriptedPlayer.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"
#include "solver/run/SearchPlayer.h"
#include "solver/run/SolverRun.h"

namespace {

using FakeWindow = RecordingWindow;

// Builds the player from the named script's per-attempt plan and its starting score.
ScriptedPlayer playerFor(const RunScript& script) {
    return ScriptedPlayer(script.attempts, script.startScore);
}

// Builds count moves whose column is attempt - 1 and whose rows run 0 to count - 1, e.g.
// scriptedMoves(3, 2) is {(2,0), (2,1)}; comparing result.moves with it tells which attempt's game
// was handed over.
std::vector<CellPos> scriptedMoves(int attempt, int count) {
    std::vector<CellPos> moves;
    for (int i = 0; i < count; ++i) {
        moves.push_back(
            CellPos{static_cast<std::int8_t>(attempt - 1), static_cast<std::int8_t>(i)});
    }
    return moves;
}

TEST(SolverRunTest, ProgressReachesSeventyTimesTheAttemptAfterEachAttempt) {
    ScriptedPlayer player = playerFor(runScript("progress"));
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    EXPECT_TRUE(result.finished);
    // Each finished attempt adds 70, so six attempts end at 6 * 70 = 420.
    EXPECT_EQ(window.progressMarks, (std::vector<int>{70, 140, 210, 280, 350, 420}));
    // One step per move between the marks.
    const std::vector<std::string> expectedStart{
        "step", "step", "step", "progress 70", "step", "progress 140", "progress 210"};
    // std::equal checks only the first seven events: attempt 1 made three moves, attempt 2 one and
    // attempt 3 none, since its mark follows 140 directly.
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), window.events.begin()));
    // Each attempt passes its own number, 1 to 6 in order, as excluded, and every margin the
    // player was given is 1.
    EXPECT_EQ(player.excluded, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::count(player.margins.begin(), player.margins.end(), 1),
              static_cast<long>(player.margins.size()));
}

TEST(SolverRunTest, ScoreCounterOnlyGrowsAndEndsAtTheBestScore) {
    ScriptedPlayer player = playerFor(runScript("counter"));
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    // Each new best is shown once, in rising order, shown ends on the best, and the game handed
    // over is attempt 4's single move.
    EXPECT_EQ(window.shownHistory, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(window.shown, 50u);
    EXPECT_EQ(result.bestScore, 50);
    EXPECT_EQ(result.moves, scriptedMoves(4, 1));
}

TEST(SolverRunTest, AnAttemptThatCannotReachTheShownScoreIsGivenUp) {
    // Attempt 2 after its first move: 5 + bound 20 < 30 shown, so it stops there.
    ScriptedPlayer player = playerFor(runScript("give up"));
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    EXPECT_FALSE(result.attempts[0].gaveUp);
    EXPECT_TRUE(result.attempts[1].gaveUp);
    EXPECT_EQ(result.attempts[1].moveCount, 1);
    EXPECT_EQ(result.attempts[1].finalScore, 5);
    // 30 + 0 is not below 30: an attempt that can still tie goes on, and ties keep the
    // earlier game; 31 beats it.
    EXPECT_FALSE(result.attempts[2].gaveUp);
    EXPECT_EQ(result.attempts[2].moveCount, 2);
    EXPECT_EQ(result.moves, scriptedMoves(3, 2));
    EXPECT_EQ(result.bestScore, 31);
}

TEST(SolverRunTest, NothingIsGivenUpBeforeAnAttemptHasFinishedAboveZero) {
    // Best is still 0 during the first attempt, even though the bound is 0.
    ScriptedPlayer player = playerFor(runScript("zero best"));
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    // Attempt 1 plays both its moves, so no give-up check cuts it off while the best is still 0.
    EXPECT_FALSE(result.attempts[0].gaveUp);
    EXPECT_EQ(result.attempts[0].moveCount, 2);
}

TEST(SolverRunTest, EqualFinalScoresKeepTheEarlierAttemptsMoves) {
    ScriptedPlayer player = playerFor(runScript("tie"));
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    EXPECT_EQ(result.bestScore, 9);
    // Both attempts end on 9; the result holds attempt 1's two moves, so the later equal score did
    // not replace them.
    EXPECT_EQ(result.moves, scriptedMoves(1, 2));
}

TEST(SolverRunTest, StopRequestTakesEffectBeforeTheNextMove) {
    const RunScript& script = runScript("stop first attempt");
    ScriptedPlayer player = playerFor(script);
    FakeWindow window;
    window.stopAfterChecks = script.stopAfterChecks;
    // Stop is requested once two checks have passed.
    ASSERT_EQ(window.stopAfterChecks, 2);
    const SolverResult result = SolverRun(player, window).run();
    // Two smartness reads mean two moves were chosen; the third stop check ended the run before a
    // third move, inside attempt 1, so no progress mark and no moves come out.
    EXPECT_FALSE(result.finished);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(player.smartnesses.size(), 2u);
    EXPECT_EQ(window.stopChecks, 3);
    EXPECT_TRUE(window.progressMarks.empty());
}

TEST(SolverRunTest, StopInALaterAttemptHandsOverNothing) {
    const RunScript& script = runScript("stop later attempt");
    ScriptedPlayer player = playerFor(script);
    FakeWindow window;
    window.stopAfterChecks = script.stopAfterChecks;
    ASSERT_EQ(window.stopAfterChecks, 3);
    const SolverResult result = SolverRun(player, window).run();
    EXPECT_FALSE(result.finished);
    EXPECT_TRUE(result.moves.empty());
    // Attempt 1 finished (one mark of 70) and the stop came in attempt 2; though a whole game
    // exists, a stopped run hands over no moves.
    EXPECT_EQ(result.attemptsPlayed, 1);
    EXPECT_EQ(window.progressMarks, (std::vector<int>{70}));
}

TEST(SolverRunTest, SmartnessIsReadBeforeEveryMoveAndKeptInRange) {
    ScriptedPlayer player = playerFor(runScript("three moves"));
    // Returns 0, 3, 9 in turn and counts how often smartness is read.
    class ChangingWindow : public FakeWindow {
      public:
        int smartness() override {
            static const int values[] = {0, 3, 9};
            return values[reads++ % 3];
        }
        int reads = 0;
    } window;
    SolverRun(player, window).run();
    // Three reads for three moves: the run reads smartness before each one.
    EXPECT_EQ(window.reads, 3);
    // 0 is raised to 1, 3 passes unchanged and 9 is lowered to 4.
    EXPECT_EQ(player.smartnesses, (std::vector<int>{1, 3, 4}));
}

TEST(SolverRunTest, PositionWithoutGroupsEndsEveryAttemptAtOnce) {
    // Rows alternate in both directions, so no cell has a same-valued neighbour; the position
    // starts at 100.
    const BoardSnapshot position = positionFromRows({"12121", "21212"}, 100);
    SearchPlayer player(position);
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(result.bestScore, 100);
    // With no move to make there is no stop check and no score shown, yet every attempt still
    // reports its progress mark.
    EXPECT_EQ(window.stopChecks, 0);
    EXPECT_TRUE(window.shownHistory.empty());
    EXPECT_EQ(window.progressMarks, (std::vector<int>{70, 140, 210, 280, 350, 420}));
    for (const AttemptFigures& attempt : result.attempts) {
        EXPECT_EQ(attempt.moveCount, 0);
        EXPECT_EQ(attempt.finalScore, 100);
    }
}

TEST(SolverRunTest, RealRunStartsFromThePlayersScoreAndItsMovesReplayOnTheGame) {
    // A dealt game with one move already played (history size 1), so the run starts from a
    // positive score.
    const Game game = FirstGroupPlayer::deal(77, 1);
    ASSERT_EQ(game.history().size(), 1u);
    const int startScore = game.score();
    ASSERT_GT(startScore, 0);

    const BoardSnapshot start = game.state();
    SearchPlayer player(start);
    FakeWindow window;
    const SolverResult result = SolverRun(player, window).run();
    ASSERT_TRUE(result.finished);
    ASSERT_FALSE(window.shownHistory.empty());
    // The counter starts above the starting score, never falls and ends on the best.
    EXPECT_GT(window.shownHistory.front(), startScore);
    EXPECT_TRUE(std::is_sorted(window.shownHistory.begin(), window.shownHistory.end()));
    EXPECT_EQ(window.shown, static_cast<unsigned>(result.bestScore));
    // The run leaves the position it was given unchanged.
    EXPECT_EQ(start, game.state());

    Game replay = game;
    for (const CellPos& move : result.moves) {
        // A move is playable when highlighting finds a group or a group is already marked.
        ASSERT_TRUE(replay.highlightAt(move.column, move.row) || replay.markedCount() != 0);
        ASSERT_TRUE(replay.removeGroup(move.column, move.row));
        replay.collapse();
    }
    EXPECT_EQ(replay.score(), result.bestScore);
    // The best attempt's final score must equal the reported best.
    const int best = std::max_element(result.attempts.begin(), result.attempts.end(),
                                      [](const AttemptFigures& a, const AttemptFigures& b) {
                                          return a.finalScore < b.finalScore;
                                      })
                         ->finalScore;
    EXPECT_EQ(best, result.bestScore);
}

}  // namespace
