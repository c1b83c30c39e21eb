// Watching the computer's game: the question, the moves played on the board from the
// position the computer started at, the game barred from the records, and the replay
// stopped by its button, by the commands that replace the game and by closing the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ComputerFixture.h"
#include "GameFiles.h"
#include "MessageBoxDriver.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"

namespace {

// One move of the replay shows for 1.1 s.
DWORD replayTime(const SolverResult& run) {
    return static_cast<DWORD>(run.moves.size()) * 1100 + 5000;
}

bool sameCells(const BoardSnapshot& a, const BoardSnapshot& b) {
    return a.cells == b.cells && a.score == b.score;
}

class ComputerReplayTest : public ComputerFixture {
  protected:
    // The short game loaded and the computer's run on it finished at smartness 1.
    void finishShortRun() {
        setSmartness(1);
        start = loadShortGame();
        run = expectedRun(start, 1);
        ASSERT_TRUE(run.finished);
        ASSERT_FALSE(run.moves.empty());
        ASSERT_TRUE(startComputer());
        ASSERT_TRUE(waitForFinish(30000));
        ASSERT_EQ(counter(kComputerScore), std::to_wstring(run.bestScore));
    }

    // The board refuses the mouse while the replay runs: its tooltip says so.
    bool boardRefusesPlay() const {
        UserInput::moveTo(reader->cellCentre(0, kRows - 1));
        UserInput::moveTo(reader->cellCentre(1, kRows - 1));
        return waitUntil(
            [&] {
                const auto tip = WindowQueries::shownTooltipText(program.processId());
                return tip && *tip == L"играет компьютер";
            },
            kPatience);
    }

    // Waits until the replay has taken its first group and still has moves to play, so
    // that a step taken now falls inside it. The replay keeps its own pace (1.1 s a move),
    // whatever the machine's speed, so the moves left are the time the step has.
    void waitUntilTheReplayRunsWithMovesLeft() {
        ASSERT_GE(run.moves.size(), 3u) << "the computer's game is too short to act during";
        const std::wstring startScore = std::to_wstring(start.score);
        ASSERT_TRUE(waitUntil([&] { return counter(700) != startScore; }, kPatience))
            << "the replay did not begin";
        ASSERT_NE(counter(700), std::to_wstring(run.bestScore)) << "the replay ended already";
        ASSERT_EQ(waitForGameOver(0), nullptr) << "the replay ended already";
    }

    // The replay is over once the board takes play again; from then on the board shows
    // `position` with the player's move and nothing else.
    void expectTheBoardPlaysOnFrom(const BoardSnapshot& position) {
        const auto cell = someGroup(position);
        ASSERT_TRUE(cell.has_value());
        auto expected = reader->gameAt(position);
        expected->highlightAt(cell->first, cell->second);
        expected->removeGroup(cell->first, cell->second);
        expected->collapse();
        const auto played = playSomeGroup();
        ASSERT_TRUE(played.has_value()) << "the board refuses play";
        EXPECT_TRUE(sameCells(*played, expected->state())) << "the replay went on";
        EXPECT_TRUE(waitForScreen(expected->state()));
        EXPECT_EQ(waitForGameOver(0), nullptr);
    }

    BoardSnapshot start{};
    SolverResult run;
};

TEST_F(ComputerReplayTest, TheQuestionQuotesTheComputersScoreAndCancelChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    clickCommand(kReplay);
    MessageBoxDriver box(program.processId(), L"Внимание!");
    ASSERT_TRUE(box.found()) << "no question";
    EXPECT_EQ(box.text(), L"Вы хотите посмотреть, как компьютер\nнабрал " +
                              std::to_wstring(run.bestScore) +
                              L" очков?\nИмейте в виду, что после этого\n"
                              L"Ваш результат не сможет попасть\nв список лучших!..");
    EXPECT_TRUE(box.hasButton(IDOK));
    EXPECT_TRUE(box.hasButton(IDCANCEL));
    ASSERT_TRUE(box.press(IDCANCEL));
    ::parkPointer();
    EXPECT_TRUE(shows(kReplay));
    expectTheBoardPlaysOnFrom(*played);
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(run.bestScore));
}

TEST_F(ComputerReplayTest, TheReplayEndsWithTheComputersScoreAndBarsTheGameFromTheRecords) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    // The player's own moves since are dropped: the replay starts where the computer did.
    ASSERT_TRUE(playSomeGroup().has_value());
    ASSERT_TRUE(startReplay());
    EXPECT_TRUE(boardRefusesPlay());
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr) << "the replay did not end with the game-over dialog";
    EXPECT_EQ(counter(700), std::to_wstring(run.bestScore));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(run.bestScore));
    // No undo by the right button either while it shows.
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    EXPECT_TRUE(
        holdsThroughout([&] { return counter(700) == std::to_wstring(run.bestScore); }, 500))
        << "the board plays under the dialog";
    PostMessageW(gameOver, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(gameOver); }, kPatience));
    EXPECT_TRUE(shows(kReplay)) << "the same game can be watched again";

    // Take the last move back and play it by hand: the game ends, but its score does not
    // enter the (empty) record table.
    const CellPos last = run.moves.back();
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    ASSERT_TRUE(
        waitUntil([&] { return counter(700) != std::to_wstring(run.bestScore); }, kPatience))
        << "the board does not take the mouse after the replay";
    UserInput::leftClick(reader->cellCentre(last.column, last.row));
    const HWND handOver = waitForGameOver(kPatience);
    ASSERT_NE(handOver, nullptr);
    PostMessageW(handOver, WM_COMMAND, IDOK, 0);
    const HWND records =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Лучшие игроки", kPatience);
    ASSERT_NE(records, nullptr) << "no records dialog";
    EXPECT_EQ(counter(700), std::to_wstring(run.bestScore));
    EXPECT_EQ(WindowQueries::controlText(records, 1049), L"0") << "the score was entered";
    const HWND nameField = GetDlgItem(records, 1027);
    EXPECT_TRUE(nameField == nullptr || !IsWindowVisible(nameField));
    PostMessageW(records, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(records); }, kPatience));
    const auto table = GameFiles::readRecords(program.workingDirectory());
    EXPECT_TRUE(!table || table->score(0) == 0) << "the barred game reached the record file";
}

TEST_F(ComputerReplayTest, TheSameGameCanBeWatchedAgainFromTheStart) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    for (int watch = 1; watch <= 2; ++watch) {
        SCOPED_TRACE("watch " + std::to_string(watch));
        ASSERT_TRUE(startReplay());
        // Each watch starts from the computer's start: the score falls back below the
        // computer's final one, whatever the watch before left.
        EXPECT_TRUE(waitUntil([&] { return counter(700) != std::to_wstring(run.bestScore); }))
            << "the watch did not start from the beginning";
        const HWND gameOver = waitForGameOver(replayTime(run));
        ASSERT_NE(gameOver, nullptr);
        EXPECT_EQ(counter(700), std::to_wstring(run.bestScore));
        PostMessageW(gameOver, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(gameOver); }, kPatience));
    }
}

TEST_F(ComputerReplayTest, TheReplayButtonStopsTheReplayWithoutTheGameOverDialog) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    clickAndPark(kReplay);
    // Stopped: no dialog comes, the score stays short of the computer's, and the board
    // plays on from where the replay stopped.
    EXPECT_EQ(waitForGameOver(replayTime(run)), nullptr);
    EXPECT_NE(counter(700), std::to_wstring(run.bestScore)) << "the replay went on";
    const std::wstring question = L"Внимание!";
    EXPECT_TRUE(WindowQueries::topLevelWindows(program.processId(), L"#32770", &question).empty());
    expectTheBoardPlaysOnFrom(screenState());
}

TEST_F(ComputerReplayTest, CheckingTheBoxDuringTheReplayIsRefused) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    clickComputerBox();
    EXPECT_TRUE(waitUntil([&] { return !boxChecked(); }, kPatience));
    EXPECT_FALSE(shows(kProgress));
    EXPECT_TRUE(shows(kSlider));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(run.bestScore));
    EXPECT_NE(waitForGameOver(replayTime(run)), nullptr) << "the replay was disturbed";
}

TEST_F(ComputerReplayTest, ANewGameDuringTheReplayStopsItFirst) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    clickAndPark(kNewGame);
    // A full new layout, which the replay no longer touches.
    const auto dealt = waitForDealtLayout();
    ASSERT_TRUE(dealt.has_value()) << "no whole new layout on the screen";
    expectTheBoardPlaysOnFrom(*dealt);
}

TEST_F(ComputerReplayTest, ANewGameWhileTheReplaysGameOverDialogShowsClosesIt) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr);
    clickAndPark(kNewGame);
    EXPECT_TRUE(
        waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }, kPatience));
    EXPECT_TRUE(waitUntil([&] { return counter(700) == L"0"; }, kPatience));
    ASSERT_TRUE(playSomeGroup().has_value()) << "the board refuses play";
}

TEST_F(ComputerReplayTest, LoadingAGameDuringTheReplayStopsItFirst) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    const BoardSnapshot loaded = loadShortGame(L"again.tsn");
    expectTheBoardPlaysOnFrom(loaded);
}

TEST_F(ComputerReplayTest, WithoutAnyGroupTheComputerScoresNothingAndItsReplayEndsAtOnce) {
    setSmartness(1);
    const BoardSnapshot stuck =
        loadPosition(GameFiles::positionFromColumns({"12", "21", "12"}, 50), L"stuck.tsn");
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(10000)) << "the replay button did not show";
    EXPECT_EQ(counter(kComputerScore), L"0");
    EXPECT_EQ(SendMessageW(control(kProgress), PBM_GETPOS, 0, 0), 420);

    clickCommand(kReplay);
    MessageBoxDriver box(program.processId(), L"Внимание!");
    ASSERT_TRUE(box.found());
    EXPECT_NE(box.text().find(L"набрал 0 очков?"), std::wstring::npos) << "the score quoted";
    ASSERT_TRUE(box.press(IDOK));
    ::parkPointer();
    const HWND gameOver = waitForGameOver(kPatience);
    ASSERT_NE(gameOver, nullptr) << "no game-over dialog";
    EXPECT_EQ(counter(700), L"50");
    PostMessageW(gameOver, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(waitForScreen(stuck));
}

TEST_F(ComputerReplayTest, EscapeDuringTheReplayEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST_F(ComputerReplayTest, TheCloseBoxWhileTheReplaysGameOverDialogShowsEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NE(waitForGameOver(replayTime(run)), nullptr);
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
