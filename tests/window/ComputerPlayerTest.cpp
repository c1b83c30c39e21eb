// The computer's search in the window: started by the "Компьютер" box on the board that
// the screen shows, finishing with the score the same run reaches, and stopped by the box,
// by the commands that replace the game, and by closing the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ComputerFixture.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"

namespace {

// A search at smartness 4 on a fresh layout runs for many seconds: long enough to act on.
constexpr int kSlowSmartness = 4;

using ComputerPlayerTest = ComputerFixture;

TEST_F(ComputerPlayerTest, AtSmartnessOneFinishesWithTheBestScoreOfItsSixAttempts) {
    setSmartness(1);
    const BoardSnapshot start = screenState();
    const SolverResult expected = expectedRun(start, 1);
    ASSERT_TRUE(expected.finished);
    ASSERT_GT(expected.bestScore, 0);

    ASSERT_TRUE(startComputer()) << "the search did not show";
    EXPECT_FALSE(shows(kReplay));
    ASSERT_TRUE(waitForFinish(60000)) << "the search did not finish";
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(expected.bestScore));
    EXPECT_EQ(SendMessageW(control(kProgress), PBM_GETPOS, 0, 0), 420);
    EXPECT_EQ(smartness(), 1);
    // The user's game was not touched.
    EXPECT_TRUE(waitForScreen(start));
}

TEST_F(ComputerPlayerTest, TheComputerContinuesFromThePlayersScore) {
    setSmartness(1);
    ASSERT_TRUE(playSomeGroup().has_value());
    const BoardSnapshot start = screenState();
    ASSERT_GT(start.score, 0);
    const SolverResult expected = expectedRun(start, 1);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(60000));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(expected.bestScore));
    EXPECT_GT(expected.bestScore, start.score);
}

TEST_F(ComputerPlayerTest, ThePlayerPlaysOnWhileTheComputerThinks) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    EXPECT_TRUE(waitForScreen(*played));
    // Still thinking, or finished with its result: not stopped.
    EXPECT_TRUE(waitForFinish(60000)) << "the search was stopped while the player played";
    EXPECT_NE(counter(kComputerScore), L"0");
}

TEST_F(ComputerPlayerTest, UncheckingTheBoxStopsTheSearch) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    clickComputerBox();
    EXPECT_TRUE(waitForStop(30000)) << "the search went on";
    EXPECT_EQ(smartness(), kSlowSmartness);
    // Checked again, it starts afresh.
    ASSERT_TRUE(startComputer());
    clickComputerBox();
    EXPECT_TRUE(waitForStop(30000));
}

TEST_F(ComputerPlayerTest, ANewGameDuringTheSearchStopsItAndDealsANewLayout) {
    setSmartness(kSlowSmartness);
    const BoardSnapshot before = screenState();
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    clickAndPark(kNewGame);
    EXPECT_TRUE(waitUntil([&] { return !boxChecked(); }, kPatience));
    EXPECT_TRUE(waitForStop(30000));
    const BoardSnapshot after = screenState();
    EXPECT_NE(std::string(reinterpret_cast<const char*>(after.cells.data()), after.cells.size()),
              std::string(reinterpret_cast<const char*>(before.cells.data()), before.cells.size()))
        << "the same layout";
    EXPECT_EQ(counter(700), L"0");
}

TEST_F(ComputerPlayerTest, LoadingAGameDuringTheSearchStopsItAndShowsTheGame) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    loadShortGame();
    EXPECT_TRUE(waitForStop(30000));
    // The next search starts from the loaded game.
    setSmartness(1);
    const SolverResult expected = expectedRun(screenState(), 1);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(30000));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(expected.bestScore));
}

TEST_F(ComputerPlayerTest, EscapeDuringTheSearchEndsTheProgram) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST_F(ComputerPlayerTest, TheCloseBoxDuringTheSearchEndsTheProgram) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
