// The six-attempt run with its attempts on several threads against the same run on one
// thread: the same result, the same calls on the window in the same order, and every
// worker stopped when the run stops.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RecordingWindow.h"
#include "ReferencePlayer.h"
#include "RunScripts.h"
#include "ScriptedPlayer.h"
#include "engine/FirstGroupPlayer.h"
#include "solver/run/ParallelSolverRun.h"
#include "solver/run/SearchPlayer.h"
#include "solver/run/SolverRun.h"

namespace {

using Script = std::vector<ScriptedPlayer::Attempt>;

struct Recorded {
    SolverResult result;
    std::vector<std::string> calls;
};

void expectSameRun(const Recorded& parallel, const Recorded& single) {
    EXPECT_EQ(parallel.result.finished, single.result.finished);
    EXPECT_EQ(parallel.result.bestScore, single.result.bestScore);
    EXPECT_EQ(parallel.result.moves, single.result.moves);
    EXPECT_EQ(parallel.result.attemptsPlayed, single.result.attemptsPlayed);
    for (int k = 0; k < SolverResult::kAttempts; ++k) {
        const AttemptFigures& a = parallel.result.attempts[k];
        const AttemptFigures& b = single.result.attempts[k];
        EXPECT_EQ(a.finalScore, b.finalScore) << "attempt " << k + 1;
        EXPECT_EQ(a.moveCount, b.moveCount) << "attempt " << k + 1;
        EXPECT_EQ(a.gaveUp, b.gaveUp) << "attempt " << k + 1;
    }
    EXPECT_EQ(parallel.calls, single.calls);
}

// What a stand-in window answers: the smartness, and after how many stop checks the box
// is unchecked (-1: never).
struct WindowAnswers {
    int smartness = 1;
    int stopAfterChecks = -1;
};

template <class Window = RecordingWindow>
Recorded singleRun(SolverPlayer& player, WindowAnswers answers = {}) {
    Window window;
    window.smartnessValue = answers.smartness;
    window.stopAfterChecks = answers.stopAfterChecks;
    SolverResult result = SolverRun(player, window).run();
    return {std::move(result), window.calls};
}

template <class Window = RecordingWindow>
Recorded parallelRun(SolverPlayerFactory makePlayer, int threads, WindowAnswers answers = {}) {
    Window window;
    window.smartnessValue = answers.smartness;
    window.stopAfterChecks = answers.stopAfterChecks;
    SolverResult result = ParallelSolverRun(std::move(makePlayer), window, threads).run();
    return {std::move(result), window.calls};
}

// Polls, so that a player on a worker thread can wait for what another thread does; false
// when the condition has not come true within a generous deadline.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A scripted player that calls `beforeMove` (attempt, move index) before choosing each move
// and counts the moves chosen per attempt, over all players of a run.
class WatchedPlayer : public ScriptedPlayer {
  public:
    struct Shared {
        std::function<void(int, int)> beforeMove;
        std::array<std::atomic<int>, SolverResult::kAttempts + 1> chosen{};
    };

    WatchedPlayer(const Script& script, Shared& shared) : ScriptedPlayer(script), shared_(shared) {}

    CellPos chooseMove(int smartness, int margin) override {
        if (shared_.beforeMove) {
            shared_.beforeMove(attempt(), movesPlayed());
        }
        ++shared_.chosen[attempt()];
        return ScriptedPlayer::chooseMove(smartness, margin);
    }

  private:
    Shared& shared_;
};

TEST(ParallelSolverRunTest, ScriptedRunsMatchTheRunOnOneThread) {
    for (const RunScript& c : runScripts()) {
        ScriptedPlayer player(c.attempts, c.startScore);
        const Recorded single = singleRun(player, {1, c.stopAfterChecks});
        for (int threads : {2, 3, 6}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            const Recorded parallel = parallelRun(
                [&c] { return std::make_unique<ScriptedPlayer>(c.attempts, c.startScore); },
                threads, WindowAnswers{1, c.stopAfterChecks});
            expectSameRun(parallel, single);
        }
    }
}

TEST(ParallelSolverRunTest, DealtLayoutsGiveTheSameGamesAndWindowCalls) {
    struct Layout {
        std::uint32_t seed;
        int playerMoves;
        int smartness;
    };
    const Layout layouts[] = {{1, 0, 1}, {42, 0, 2}, {777, 3, 2}, {4000000000u, 0, 1}, {9, 10, 1}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE("seed " + std::to_string(layout.seed));
        const BoardSnapshot start =
            FirstGroupPlayer::deal(layout.seed, static_cast<unsigned>(layout.playerMoves)).state();
        SearchPlayer player(start);
        const Recorded single = singleRun(player, {layout.smartness});
        ASSERT_TRUE(single.result.finished);
        for (int threads : {2, 6}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            expectSameRun(parallelRun([start] { return std::make_unique<SearchPlayer>(start); },
                                      threads, {layout.smartness}),
                          single);
        }
    }
}

TEST(ParallelSolverRunTest, HandsOverTheGameOfThePlainReference) {
    const BoardSnapshot start = FirstGroupPlayer::deal(2024).state();
    ReferencePlayer reference(start);
    const Recorded expected = singleRun(reference, {2});
    expectSameRun(parallelRun([start] { return std::make_unique<SearchPlayer>(start); }, 2, {2}),
                  expected);
}

TEST(ParallelSolverRunTest, SmartnessChangedDuringTheRunIsFollowedMoveByMove) {
    // The workers play at the first move's smartness; the moves after a change are
    // played by the showing thread itself.
    class ChangingWindow : public RecordingWindow {
      public:
        int smartness() override {
            RecordingWindow::smartness();
            static const int values[] = {2, 2, 1, 4, 9, 0};
            return values[reads++ % 6];
        }
        int reads = 0;
    };
    // Moves and scores that tell which smartness chose them.
    class SmartnessMarkingPlayer : public ScriptedPlayer {
      public:
        using ScriptedPlayer::ScriptedPlayer;
        void restart(int excludedColour) override {
            ScriptedPlayer::restart(excludedColour);
            marks_ = 0;
        }
        CellPos chooseMove(int smartness, int margin) override {
            chosenWith_ = smartness;
            const CellPos move = ScriptedPlayer::chooseMove(smartness, margin);
            return CellPos{move.column, static_cast<std::int8_t>(move.row + 30 * smartness)};
        }
        void play(CellPos move) override {
            marks_ += chosenWith_;
            ScriptedPlayer::play(move);
        }
        int score() const override { return ScriptedPlayer::score() + marks_; }

      private:
        int chosenWith_ = 0;
        int marks_ = 0;
    };
    const Script script{{{1, 2, 3, 4}}, {{2, 4}}, {{5, 6, 7}}, {{}}, {{1}}, {{9, 10}}};
    SmartnessMarkingPlayer player(script);
    const Recorded single = singleRun<ChangingWindow>(player);
    EXPECT_EQ(player.smartnesses, (std::vector<int>{2, 2, 1, 4, 4, 1, 2, 2, 1, 4, 4, 1}));
    for (int threads : {2, 6}) {
        expectSameRun(
            parallelRun<ChangingWindow>(
                [&script] { return std::make_unique<SmartnessMarkingPlayer>(script); }, threads),
            single);
    }
}

TEST(ParallelSolverRunTest, AWorkerThatStoppedShortIsTakenOver) {
    // A counter that reads back 0 whatever it was shown: the run never gives up, but a
    // worker that has seen 30 shown stops attempt 2 after its first move (5 + 20 < 30).
    class ForgetfulWindow : public RecordingWindow {
      public:
        unsigned shownScore() override {
            RecordingWindow::shownScore();
            return 0;
        }
    };
    const Script script{{{10, 20, 30}, 0}, {{5, 26, 40}, 20}, {{}}, {{}}, {{}}, {{}}};
    ScriptedPlayer player(script);
    const Recorded single = singleRun<ForgetfulWindow>(player);
    ASSERT_FALSE(single.result.attempts[1].gaveUp);
    ASSERT_EQ(single.result.attempts[1].moveCount, 3);

    ForgetfulWindow window;
    WatchedPlayer::Shared shared;
    // Attempt 2 is played only once attempt 1 has been shown.
    bool waitedInTime = true;
    shared.beforeMove = [&window, &waitedInTime](int attempt, int) {
        if (attempt == 2 && !waitUntil([&window] { return window.attemptsShown >= 1; })) {
            waitedInTime = false;
        }
    };
    const SolverResult result =
        ParallelSolverRun(
            [&script, &shared] { return std::make_unique<WatchedPlayer>(script, shared); }, window,
            2)
            .run();
    EXPECT_TRUE(waitedInTime);
    expectSameRun({result, window.calls}, single);
    // The worker's one move, chosen again by the showing thread, and two more after it.
    EXPECT_EQ(shared.chosen[2], 4);
}

TEST(ParallelSolverRunTest, StopRequestStopsEveryWorkerAfterItsMove) {
    // Attempts 2 to 6 are long; each of their workers is held in its first move until the
    // window has said stop. Then no worker may go on to another move or attempt.
    std::vector<int> longGame;
    for (int i = 1; i <= 40; ++i) {
        longGame.push_back(i);
    }
    const Script script{{{2, 4, 6, 8, 10}}, {longGame}, {longGame},
                        {longGame},         {longGame}, {longGame}};
    for (int threads : {2, 3, 6}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        RecordingWindow window;
        window.stopAfterChecks = 3;
        WatchedPlayer::Shared shared;
        shared.beforeMove = [&window](int attempt, int) {
            if (attempt >= 2) {
                waitUntil([&window] { return window.stopAnswered.load(); });
            }
        };
        const SolverResult result =
            ParallelSolverRun(
                [&script, &shared] { return std::make_unique<WatchedPlayer>(script, shared); },
                window, threads)
                .run();
        EXPECT_FALSE(result.finished);
        EXPECT_TRUE(result.moves.empty());
        EXPECT_EQ(window.stopChecks, 4);
        // Attempt 1 is not held: its worker may play ahead of what the window was shown.
        EXPECT_GE(shared.chosen[1], 3);
        int laterMoves = 0;
        for (int k = 2; k <= SolverResult::kAttempts; ++k) {
            laterMoves += shared.chosen[k];
        }
        // At most the move each worker was held in.
        EXPECT_LE(laterMoves, threads);
    }
}

TEST(ParallelSolverRunTest, AttemptsArePlayedAtTheSameTimeOnWorkerThreads) {
    // Attempt 1's first move waits for attempt 2's: only another thread can play that.
    const Script script{{{2, 4}}, {{3, 6}}, {{1}}, {{1}}, {{1}}, {{1}}};
    WatchedPlayer::Shared shared;
    bool secondStartedMeanwhile = true;
    shared.beforeMove = [&shared, &secondStartedMeanwhile](int attempt, int move) {
        if (attempt == 1 && move == 0 && !waitUntil([&shared] { return shared.chosen[2] > 0; })) {
            secondStartedMeanwhile = false;
        }
    };
    std::mutex mutex;
    std::set<std::thread::id> workerThreads;
    RecordingWindow window;
    const SolverResult result =
        ParallelSolverRun(
            [&script, &shared] { return std::make_unique<WatchedPlayer>(script, shared); }, window,
            3,
            [&mutex, &workerThreads] {
                std::lock_guard lock(mutex);
                workerThreads.insert(std::this_thread::get_id());
            })
            .run();
    EXPECT_TRUE(secondStartedMeanwhile);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.bestScore, 6);
    EXPECT_EQ(workerThreads.size(), 3u);
    EXPECT_EQ(workerThreads.count(std::this_thread::get_id()), 0u);
}

TEST(ParallelSolverRunTest, OneThreadPlaysOnTheCallingThread) {
    const Script script{{{2, 4}}, {{3, 6}}, {{1}}, {{1}}, {{1}}, {{1}}};
    bool workerStarted = false;
    std::set<std::thread::id> playingThreads;
    WatchedPlayer::Shared shared;
    shared.beforeMove = [&playingThreads](int, int) {
        playingThreads.insert(std::this_thread::get_id());
    };
    RecordingWindow window;
    const SolverResult result =
        ParallelSolverRun(
            [&script, &shared] { return std::make_unique<WatchedPlayer>(script, shared); }, window,
            1, [&workerStarted] { workerStarted = true; })
            .run();
    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(workerStarted);
    EXPECT_EQ(playingThreads, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

}  // namespace
