// The new game, restart and undo commands, and the buttons that take no right click.
#include <gtest/gtest.h>

#include <numeric>

#include "CommandFixture.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

using CommandsPlayTest = CommandFixture;

// Adds up the five colour counters, from IDC_COLOUR_COUNT_FIRST through IDC_COLOUR_COUNT_FIRST +
// 4. _wtoi turns text that is not a number into 0, so a missing count lowers the total rather than
// failing.
int blocksCounted(HWND mainWindow) {
    int total = 0;
    for (int id = IDC_COLOUR_COUNT_FIRST; id <= IDC_COLOUR_COUNT_FIRST + 4; ++id) {
        total += _wtoi(WindowQueries::controlText(mainWindow, id).c_str());
    }
    return total;
}

TEST_F(CommandsPlayTest, UndoTakesTheMovesBackOneByOne) {
    const BoardSnapshot start = screenState();
    const auto first = playSomeGroup();
    ASSERT_TRUE(first.has_value());
    const auto second = playSomeGroup();
    ASSERT_TRUE(second.has_value());
    clickCommand(kUndo);
    EXPECT_TRUE(waitForScreen(*first));
    clickCommand(kUndo);
    EXPECT_TRUE(waitForScreen(start));
    // Nothing more to undo: the start stays.
    clickCommand(kUndo);
    // Waits until the third click has been handled, so that the next check cannot pass before the
    // undo was processed.
    ASSERT_TRUE(waitForInputHandled(start));
    EXPECT_TRUE(waitForScreen(start));
}

TEST_F(CommandsPlayTest, TheRightButtonOnNewGameStartsTheSameLayoutAgain) {
    const BoardSnapshot start = screenState();
    ASSERT_TRUE(playSomeGroup().has_value());
    ASSERT_TRUE(playSomeGroup().has_value());
    rightClickCommand(kNewGame);
    EXPECT_TRUE(waitForScreen(start));
    // A restart also clears the computer's score.
    EXPECT_EQ(counter(IDC_COMPUTER_SCORE), L"0");
    // The restart has its own history: nothing to undo.
    clickCommand(kUndo);
    ASSERT_TRUE(waitForInputHandled(start));
    EXPECT_TRUE(waitForScreen(start));
}

TEST_F(CommandsPlayTest, TheLeftButtonOnNewGameDealsAnotherLayout) {
    const BoardSnapshot start = screenState();
    ASSERT_TRUE(playSomeGroup().has_value());
    clickCommand(kNewGame);
    // A zero score shows that the new game has been handled before the screen is read for the new
    // layout.
    ASSERT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_SCORE, L"0"));
    const auto dealt = waitForDealtLayout();
    ASSERT_TRUE(dealt.has_value()) << "no whole new layout on the screen";
    EXPECT_NE(dealt->cells, start.cells) << "the same layout again";
    // A fresh deal fills every column, and the colour counters together must account for every
    // cell.
    EXPECT_EQ(dealt->lastColumn, kColumns - 1);
    EXPECT_EQ(blocksCounted(mainWindow), kCellCount);
    EXPECT_EQ(counter(IDC_COMPUTER_SCORE), L"0");
    clickCommand(kUndo);
    ASSERT_TRUE(waitForInputHandled(*dealt));
    EXPECT_TRUE(waitForScreen(*dealt)) << "an undo reached into the previous game";
}

TEST_F(CommandsPlayTest, TheRightButtonOnTheOtherCommandsDoesNothing) {
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    // Covers every command id from kLoad through kRules, one right click each.
    for (int id = kLoad; id <= kRules; ++id) {
        SCOPED_TRACE("button " + std::to_string(id));
        rightClickCommand(id);
        // A dialog opened by the click would hold the board's input from here on.
        EXPECT_TRUE(waitForInputHandled(*played)) << "the board stopped taking the pointer";
        // The click must open no dialog: the only window of the dialog class that the program may
        // show is its main window.
        for (HWND window : WindowQueries::topLevelWindows(program.processId(), L"#32770")) {
            EXPECT_EQ(window, mainWindow) << "a window opened";
        }
        EXPECT_TRUE(waitForScreen(*played));
    }
}

}  // namespace
