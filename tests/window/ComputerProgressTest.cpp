// What the window shows of a computer's run played on every core: the progress indicator
// and counter IDC_COMPUTER_SCORE go through the states of the same run played on one
// thread, in the same order; and starting and stopping in quick succession leaves no worker
// behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "ComputerFixture.h"
#include "Wait.h"
#include "engine/Game.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/SolverRun.h"
#include "solver/run/SolverWindow.h"
#include "ui/ProgressIndicator.h"

namespace {

constexpr int kProgressEnd = 420;

// The progress indicator's position and IDC_COMPUTER_SCORE's text after each call of a
// run, as the main window would show them.
class ShownStates : public SolverWindow {
  public:
    using State = std::pair<int, std::wstring>;

    explicit ShownStates(int smartness) : smartness_(smartness) {}

    bool stopRequested() override { return false; }
    int smartness() override { return smartness_; }
    void stepProgress() override {
        progress_ = ProgressIndicator::stepped(progress_, 1, 0, kProgressEnd);
        note();
    }
    void setProgress(int position) override {
        progress_ = ProgressIndicator::clamped(position, 0, kProgressEnd);
        note();
    }
    unsigned shownScore() override { return shown_; }
    void showScore(int score) override {
        shown_ = static_cast<unsigned>(score);
        note();
    }

    // The state before the run first.
    std::vector<State> states{{0, L"0"}};
    // Whether a step went past the end and wrapped round.
    bool wrapped = false;

  private:
    void note() {
        if (progress_ < states.back().first && states.back().first == kProgressEnd) {
            wrapped = true;
        }
        states.emplace_back(progress_, std::to_wstring(shown_));
    }

    int smartness_;
    int progress_ = 0;
    unsigned shown_ = 0;
};

class ComputerProgressTest : public ComputerFixture {
  protected:
    // The box is refused while the last run's thread is still on its way out.
    bool startComputerAgain() const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (startComputer()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ComputerProgressTest, ProgressAndScoreGoThroughTheStatesOfTheRunOnOneThread) {
    constexpr int kSmartness = 3;
    Game dealt(RecordFile{}, [] { return 0u; });
    // A layout whose sixth attempt ends within its 70 steps, so that the bar never wraps.
    dealt.setSeed(5);
    dealt.newGame(true);
    const BoardSnapshot start = loadPosition(dealt.state(), L"progress.tsn");
    setSmartness(kSmartness);

    ShownStates expected(kSmartness);
    const SolverResult result = ComputerRun(start, expected).run();
    ASSERT_TRUE(result.finished);
    ASSERT_FALSE(expected.wrapped);
    ASSERT_GT(expected.states.size(), 100u);

    ASSERT_TRUE(startComputer());
    // Each look must find its state at or after the one found before.
    std::size_t found = 0;
    std::size_t distinctFound = 0;
    std::vector<ShownStates::State> strays;
    const bool finished = waitUntil(
        [&] {
            const bool done = shows(kReplay);
            const int before = static_cast<int>(SendMessageW(control(kProgress), PBM_GETPOS, 0, 0));
            const std::wstring score = counter(kComputerScore);
            const int after = static_cast<int>(SendMessageW(control(kProgress), PBM_GETPOS, 0, 0));
            if (before != after) {
                return done;  // looked at in the middle of a change
            }
            const ShownStates::State seen{before, score};
            std::size_t at = found;
            while (at < expected.states.size() && expected.states[at] != seen) {
                ++at;
            }
            if (at == expected.states.size()) {
                strays.push_back(seen);
            } else {
                distinctFound += at != found ? 1 : 0;
                found = at;
            }
            return done;
        },
        60000, 0);
    ASSERT_TRUE(finished) << "the search did not finish";
    ASSERT_TRUE(waitForFinish(kPatience));
    EXPECT_TRUE(strays.empty()) << strays.size() << " states out of order or never shown, first "
                                << strays.front().first << " / "
                                << std::string(strays.front().second.begin(),
                                               strays.front().second.end());
    EXPECT_EQ(expected.states[found], expected.states.back());
    EXPECT_GT(distinctFound, 1u) << "the run was not seen on its way";
    EXPECT_EQ(SendMessageW(control(kProgress), PBM_GETPOS, 0, 0), kProgressEnd);
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(result.bestScore));
}

TEST_F(ComputerProgressTest, StartsAndStopsInQuickSuccessionLeaveNoWorkerBehind) {
    setSmartness(4);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(startComputerAgain());
        if (round % 2 == 1) {
            ASSERT_TRUE(waitForScore(30000));
        }
        clickComputerBox();
        ASSERT_TRUE(waitForStop(30000)) << "the search went on";
    }
    // A whole run afterwards still reaches what the run on one thread reaches.
    setSmartness(1);
    const SolverResult expected = expectedRun(screenState(), 1);
    ASSERT_TRUE(startComputerAgain());
    ASSERT_TRUE(waitForFinish(60000));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(expected.bestScore));
    // And the window closes in the middle of the next one.
    setSmartness(4);
    ASSERT_TRUE(startComputerAgain());
    ASSERT_TRUE(waitForScore(30000));
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
