// The computer's search in the window: started by the "Компьютер" box on the board that
// the screen shows, finishing with the score the same run reaches, and stopped by the box,
// by the commands that replace the game, and by closing the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>

#include "ComputerFixture.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

// A search at smartness 4 on a fresh layout runs for a second or more even on every core:
// long enough to act on right after its first move.
constexpr int kSlowSmartness = 4;

using ComputerPlayerTest = ComputerFixture;

// How many threads of the process run at each priority: {normal, below normal, other}.
struct PriorityCount {
    int normal = 0;
    int belowNormal = 0;
    int other = 0;
};

PriorityCount threadPriorities(DWORD processId) {
    PriorityCount count;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return count;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) {
            continue;
        }
        const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        if (thread == nullptr) {
            continue;
        }
        switch (GetThreadPriority(thread)) {
            case THREAD_PRIORITY_NORMAL:
                ++count.normal;
                break;
            case THREAD_PRIORITY_BELOW_NORMAL:
                ++count.belowNormal;
                break;
            default:
                ++count.other;
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return count;
}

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

TEST_F(ComputerPlayerTest, TheSearchThinksBelowNormalPriorityOnEveryCore) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const int cores = static_cast<int>(system.dwNumberOfProcessors);
    // The solver's own thread, and one worker per core up to six when there is more than one.
    const int expected = 1 + (cores > 1 ? std::min(cores, 6) : 0);
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    PriorityCount seen;
    EXPECT_TRUE(waitUntil(
        [&] {
            seen = threadPriorities(program.processId());
            return seen.belowNormal == expected;
        },
        10000))
        << seen.belowNormal << " threads below normal, " << expected << " expected";
    EXPECT_GE(seen.normal, 1) << "the window's thread";
    EXPECT_EQ(seen.other, 0);
    clickComputerBox();
    EXPECT_TRUE(waitForStop(30000));
    // The workers are gone with the search.
    EXPECT_TRUE(
        waitUntil([&] { return threadPriorities(program.processId()).belowNormal == 0; }, 10000));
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
    EXPECT_EQ(counter(IDC_SCORE), L"0");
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
