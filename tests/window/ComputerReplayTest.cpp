// Watching the computer's game: the question, the moves played on the board from the
// position the computer started at, the game barred from the records, and the replay
// stopped by its button, by the commands that replace the game and by closing the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ComputerFixture.h"
#include "GameFiles.h"
#include "LayoutNumberDriver.h"
#include "MessageBoxDriver.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

// One move of the replay shows for 1.1 s.
DWORD replayTime(const SolverResult& run) {
    return static_cast<DWORD>(run.moves.size()) * 1100 + 5000;
}

bool sameCells(const BoardSnapshot& a, const BoardSnapshot& b) {
    return a.cells == b.cells && a.score == b.score;
}

// A position that play can reach: no empty cell under a block, no empty column left of
// one that holds blocks.
bool settled(const BoardSnapshot& position) {
    bool emptyColumnSeen = false;
    for (int column = 0; column < kColumns; ++column) {
        bool blockAbove = false;
        for (int row = 0; row < kRows; ++row) {
            const bool block = position.cell(column, row) != 0;
            if ((blockAbove && !block) || (block && emptyColumnSeen)) {
                return false;
            }
            blockAbove = blockAbove || block;
        }
        emptyColumnSeen = emptyColumnSeen || !blockAbove;
    }
    return true;
}

// The window a user sees at the middle of the dialog is the dialog itself.
bool showsInFront(HWND dialog) {
    const RECT rect = WindowQueries::windowRect(dialog);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const HWND seen = WindowFromPoint(middle);
    return IsWindowVisible(dialog) && seen != nullptr && GetAncestor(seen, GA_ROOT) == dialog;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The caption's first pixel, at its top left, has the active caption's colour.
bool captionLooksActive(HWND window) {
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof titleBar;
    if (!GetTitleBarInfo(window, &titleBar)) {
        return false;
    }
    const RECT bar = titleBar.rcTitleBar;
    const Raster shot = ScreenPixels::capture(RECT{bar.left, bar.top, bar.left + 4, bar.top + 4});
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
    const std::uint32_t expected =
        (GetRValue(active) << 16) | (GetGValue(active) << 8) | GetBValue(active);
    return shot.width() == 4 && shot.pixel(1, 1) == expected;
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
        ASSERT_TRUE(waitUntil([&] { return counter(IDC_SCORE) != startScore; }, kPatience))
            << "the replay did not begin";
        ASSERT_NE(counter(IDC_SCORE), std::to_wstring(run.bestScore)) << "the replay ended already";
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
    ::parkPointerInCorner();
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
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(run.bestScore));
    EXPECT_EQ(counter(kComputerScore), std::to_wstring(run.bestScore));
    // No undo by the right button either while it shows.
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    EXPECT_TRUE(
        holdsThroughout([&] { return counter(IDC_SCORE) == std::to_wstring(run.bestScore); }, 500))
        << "the board plays under the dialog";
    PostMessageW(gameOver, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(gameOver); }, kPatience));
    EXPECT_TRUE(shows(kReplay)) << "the same game can be watched again";

    // Take the last move back and play it by hand: the game ends, but its score does not
    // enter the (empty) record table.
    const CellPos last = run.moves.back();
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    ASSERT_TRUE(
        waitUntil([&] { return counter(IDC_SCORE) != std::to_wstring(run.bestScore); }, kPatience))
        << "the board does not take the mouse after the replay";
    UserInput::leftClick(reader->cellCentre(last.column, last.row));
    const HWND handOver = waitForGameOver(kPatience);
    ASSERT_NE(handOver, nullptr);
    PostMessageW(handOver, WM_COMMAND, IDOK, 0);
    const HWND records =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Лучшие игроки", kPatience);
    ASSERT_NE(records, nullptr) << "no records dialog";
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(run.bestScore));
    EXPECT_EQ(WindowQueries::controlText(records, IDC_RECORD_SCORE_FIRST), L"0")
        << "the score was entered";
    const HWND nameField = GetDlgItem(records, IDC_NAME_FIELD);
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
        EXPECT_TRUE(waitUntil([&] { return counter(IDC_SCORE) != std::to_wstring(run.bestScore); }))
            << "the watch did not start from the beginning";
        const HWND gameOver = waitForGameOver(replayTime(run));
        ASSERT_NE(gameOver, nullptr);
        EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(run.bestScore));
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
    EXPECT_NE(counter(IDC_SCORE), std::to_wstring(run.bestScore)) << "the replay went on";
    const std::wstring question = L"Внимание!";
    EXPECT_TRUE(WindowQueries::topLevelWindows(program.processId(), L"#32770", &question).empty());
    const BoardSnapshot stopped = screenState();
    EXPECT_TRUE(settled(stopped)) << "blocks are left hanging over emptied cells";
    expectTheBoardPlaysOnFrom(stopped);
}

// The group lit under the pointer when the replay starts belongs to the position the
// replay replaces: it must not be drawn again over the computer's start, in its colours.
TEST_F(ComputerReplayTest, TheGroupLitBeforeTheReplayLeavesNoTraceOnItsBoard) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    // A group of the position now whose cells hold more than one colour at the start.
    std::optional<CellPos> lit;
    int litValue = 0;
    for (int column = 0; column < kColumns && !lit; ++column) {
        for (int row = 0; row < kRows && !lit; ++row) {
            auto game = reader->gameAt(*played);
            game->highlightAt(column, row);
            std::set<int> coloursAtStart;
            for (const CellPos& cell : game->groupCells()) {
                coloursAtStart.insert(start.cell(cell.column, cell.row));
            }
            if (game->groupValue() != 0 && coloursAtStart.size() > 1) {
                lit = CellPos{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)};
                litValue = game->groupValue();
            }
        }
    }
    ASSERT_TRUE(lit.has_value()) << "no group that would show a trace";
    UserInput::moveTo(reader->cellCentre(lit->column, lit->row));
    ASSERT_TRUE(
        WindowQueries::waitForControlText(mainWindow, kGroupValue, std::to_wstring(litValue)));
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    clickAndPark(kReplay);
    // Stopped, the board shows one of the positions of the computer's game, cell for cell.
    auto game = reader->gameAt(start);
    std::vector<BoardSnapshot> positions = {start};
    for (const CellPos& move : run.moves) {
        game->highlightAt(move.column, move.row);
        game->removeGroup(move.column, move.row);
        game->collapse();
        positions.push_back(game->state());
    }
    BoardSnapshot shown{};
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto board = reader->read();
            if (!board) {
                return false;
            }
            shown = board->state;
            return std::any_of(positions.begin(), positions.end(),
                               [&](const BoardSnapshot& p) { return p.cells == shown.cells; });
        },
        kPatience))
        << "the board shows cells of no position of the replay";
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

// While the replay's game-over dialog shows, the main window waits for it like for any of
// its dialogs: a click on the board, a button or the close box brings the dialog forward
// and does nothing else, and the replay ends only when the dialog is closed.
TEST_F(ComputerReplayTest, TheReplaysGameOverDialogStaysInFrontOfTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr);
    // The dialog covers the board: the end is worked out from the computer's moves.
    const auto game = reader->gameAt(start);
    for (const CellPos& move : run.moves) {
        game->highlightAt(move.column, move.row);
        game->removeGroup(move.column, move.row);
        game->collapse();
    }
    const BoardSnapshot end = game->state();
    ASSERT_EQ(std::to_wstring(end.score), std::to_wstring(run.bestScore));
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) == FALSE; }, kPatience))
        << "the main window takes input under the dialog";
    const struct {
        const char* name;
        POINT point;
        bool rightButton;
    } clicks[] = {
        {"the board", reader->cellCentre(0, kRows - 1), false},
        {"the board, right button", reader->cellCentre(0, kRows - 1), true},
        {"the new-game button", controlCentre(kNewGame), false},
        {"the rules button", controlCentre(kRules), false},
        {"the replay button", controlCentre(kReplay), false},
        {"the close box", WindowQueries::closeBoxOf(mainWindow), false},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        if (click.rightButton) {
            UserInput::rightClick(click.point);
        } else {
            UserInput::leftClick(click.point);
        }
        ::parkPointerInCorner();
        EXPECT_TRUE(waitUntil([&] { return showsInFront(gameOver); }, kPatience))
            << "the dialog is hidden behind the main window";
        EXPECT_TRUE(program.isRunning());
    }
    // The dialog still takes the user's click, which comes after all the others; none of
    // them has reached the main window.
    const RECT rect = WindowQueries::windowRect(GetDlgItem(gameOver, IDOK));
    UserInput::leftClick(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(
        waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }, kPatience))
        << "the dialog does not take the click on its button";
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }, kPatience));
    EXPECT_TRUE(waitForScreen(end)) << "a click went through to the board";
    const std::wstring about = L"Цветняк 1.05";
    const std::wstring question = L"Внимание!";
    EXPECT_TRUE(WindowQueries::topLevelWindows(program.processId(), L"#32770", &about).empty())
        << "the rules opened under the dialog";
    EXPECT_TRUE(WindowQueries::topLevelWindows(program.processId(), L"#32770", &question).empty())
        << "the replay was asked for under the dialog";
    EXPECT_TRUE(program.isRunning());
    // The replay is over: the board takes the right button again and takes a move back.
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    EXPECT_TRUE(
        waitUntil([&] { return counter(IDC_SCORE) != std::to_wstring(run.bestScore); }, kPatience))
        << "the board does not take the mouse after the replay";
    // And the main window has the keyboard back, as after any of its dialogs.
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == mainWindow; }, kPatience));
    UserInput::pressKey(VK_ESCAPE);
    EXPECT_TRUE(program.waitForExit(kPatience))
        << "the keyboard did not come back to the main window";
}

// The dialog has the keyboard while it shows: Enter closes it, as on any of the program's.
TEST_F(ComputerReplayTest, EnterClosesTheReplaysGameOverDialog) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == gameOver; }, kPatience))
        << "the dialog is not in front";
    UserInput::pressKey(VK_RETURN);
    EXPECT_TRUE(
        waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }, kPatience))
        << "Enter did not reach the dialog";
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }, kPatience));
}

// The replay's end comes while the player reads the rules: its game-over dialog shows over
// them. A click brings the rules forward, Escape closes them: the game-over dialog takes
// the keys back, the main window stays disabled under it, and the
// board, once it is answered, plays again.
// Disabled: in a run of the whole window suite the game-over dialog does not take the keys
// back after the rules close (nothing of ours is in front), while the test passes on its
// own and in soak runs of the replay's tests. Run it with --gtest_also_run_disabled_tests
// while mending that.
TEST_F(ComputerReplayTest, DISABLED_TheReplaysGameOverDialogComesBackWhenTheRulesOverItClose) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    clickAndPark(kRules);
    const std::wstring caption = L"Цветняк 1.05";
    const HWND rules = WindowQueries::waitForWindow(program.processId(), L"#32770", caption);
    ASSERT_NE(rules, nullptr);
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showsInFront(gameOver); }, kPatience));
    const RECT rulesRect = WindowQueries::windowRect(rules);
    UserInput::leftClick(POINT{(rulesRect.left + rulesRect.right) / 2, rulesRect.bottom - 20});
    ::parkPointerInCorner();
    // In front and with the keys: Escape is the rules' own.
    ASSERT_TRUE(
        waitUntil([&] { return showsInFront(rules) && GetForegroundWindow() == rules; }, kPatience))
        << "the click did not bring the rules forward";
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(rules) || !IsWindowVisible(rules); }, kPatience));
    const auto inFront = [&] {
        const HWND front = GetForegroundWindow();
        wchar_t className[64] = L"";
        if (front != nullptr) {
            GetClassNameW(front, className, 64);
        }
        DWORD process = 0;
        GetWindowThreadProcessId(front, &process);
        return "in front: \"" + narrow(WindowQueries::windowText(front)) + "\" of class \"" +
               narrow(className) + "\"" + (front == mainWindow ? " (the main window)" : "") +
               (front != nullptr && process != program.processId() ? " (not ours)" : "");
    };
    // It has the keys again. (Under heavy load Wine may still leave it under the main
    // window on the screen; a click on the main window then brings it forward.)
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == gameOver; }, kPatience))
        << inFront();
    EXPECT_FALSE(IsWindowEnabled(mainWindow)) << "the main window takes input under the dialog";
    UserInput::pressKey(VK_RETURN);
    ASSERT_TRUE(
        waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }, kPatience))
        << "Enter did not reach the dialog";
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }, kPatience));
    UserInput::rightClick(reader->cellCentre(0, kRows - 1));
    EXPECT_TRUE(
        waitUntil([&] { return counter(IDC_SCORE) != std::to_wstring(run.bestScore); }, kPatience))
        << "the board does not take the mouse after the replay";
}

// The dialog at the replay's end has the keys and looks it: an active caption, as the
// dialog at the end of the player's own game.
TEST_F(ComputerReplayTest, TheReplaysGameOverDialogHasAnActiveCaption) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    const HWND gameOver = waitForGameOver(replayTime(run));
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(waitUntil([&] { return captionLooksActive(gameOver); }, kPatience))
        << "the dialog's caption is grey";
    UserInput::pressKey(VK_RETURN);
    EXPECT_TRUE(
        waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }, kPatience));
}

// A stop that comes while a removed group's cells show empty lets the blocks above fall
// before the replay ends; wherever the stop falls, the board is left at a position that
// play can reach and plays on from it.
TEST_F(ComputerReplayTest, AStopAsAGroupVanishesStillLetsTheBlocksFall) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    // The next removal, caught while its cells show empty.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto board = reader->read();
            return board && !settled(board->state);
        },
        5000, 1))
        << "no removal seen before its fall";
    clickAndPark(kReplay);
    EXPECT_EQ(waitForGameOver(replayTime(run)), nullptr);
    const BoardSnapshot stopped = screenState();
    EXPECT_TRUE(settled(stopped)) << "blocks are left hanging over emptied cells";
    EXPECT_NE(counter(IDC_SCORE), std::to_wstring(run.bestScore)) << "the replay went on";
    expectTheBoardPlaysOnFrom(stopped);
}

TEST_F(ComputerReplayTest, LoadingAGameDuringTheReplayStopsItFirst) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    const BoardSnapshot loaded = loadShortGame(L"again.tsn");
    expectTheBoardPlaysOnFrom(loaded);
}

TEST_F(ComputerReplayTest, ALayoutNumberDealtDuringTheReplayStopsItFirst) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NO_FATAL_FAILURE(waitUntilTheReplayRunsWithMovesLeft());
    const LayoutNumberDriver dialog(program.processId(), mainWindow);
    ASSERT_TRUE(dialog.found()) << dialog.failure();
    ASSERT_TRUE(dialog.typeAndConfirm(L"8080"));
    ASSERT_TRUE(dialog.waitUntilClosed());
    Game layout(RecordFile{}, [] { return 0u; });
    layout.setSeed(8080);
    layout.newGame(true);
    ASSERT_TRUE(waitForScreen(layout.state())) << "not the typed number's layout";
    expectTheBoardPlaysOnFrom(layout.state());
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
    ::parkPointerInCorner();
    const HWND gameOver = waitForGameOver(kPatience);
    ASSERT_NE(gameOver, nullptr) << "no game-over dialog";
    EXPECT_EQ(counter(IDC_SCORE), L"50");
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

// The close box waits for the dialog like the rest of the main window, but a close that
// reaches the window anyway (the end of the session, a task manager) does not wait for
// the user to close the dialog.
TEST_F(ComputerReplayTest, ClosingTheMainWindowWhileTheReplaysGameOverDialogShowsEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(finishShortRun());
    ASSERT_TRUE(startReplay());
    ASSERT_NE(waitForGameOver(replayTime(run)), nullptr);
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.waitForExit(kPatience)) << "the program hangs";
    EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
