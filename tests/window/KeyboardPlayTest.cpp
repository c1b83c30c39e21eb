// Playing without the mouse: Tab to the board, the cursor moved with the arrows, Space
// to play, Backspace and Ctrl+Z to take back, Ctrl+Y to play again, and the shortcuts of
// the commands, each doing what its button does. Every key is a real key press.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComputerFixture.h"
#include "FileDialogDriver.h"
#include "GameFiles.h"
#include "ScreenDpiSetting.h"
#include "ScreenPixels.h"
#include "TypedText.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

constexpr int kCell = Game::kCellSize;
const wchar_t kGameOverCaption[] = L"Конец Игры ";

// The cursor's frame as the board draws it: black, white, white, black from the edge in.
void drawCursorFrame(Raster& picture, int column, int row) {
    const std::uint32_t rings[] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
    const int left = column * kCell;
    const int top = row * kCell;
    for (int ring = 0; ring < 4; ++ring) {
        const int last = kCell - 1 - ring;
        for (int i = ring; i <= last; ++i) {
            picture.setPixel(left + i, top + ring, rings[ring]);
            picture.setPixel(left + i, top + last, rings[ring]);
            picture.setPixel(left + ring, top + i, rings[ring]);
            picture.setPixel(left + last, top + i, rings[ring]);
        }
    }
}

class KeyboardTest : public ComputerFixture {
  protected:
    HWND board() const { return GetDlgItem(mainWindow, IDC_BOARD); }

    // Tab until the board has the keyboard focus.
    bool tabToBoard() {
        if (!UserInput::activate(mainWindow)) {
            return false;
        }
        for (int press = 0; press < 8; ++press) {
            if (waitUntil([&] { return WindowQueries::focusedWindow(mainWindow) == board(); },
                          press == 0 ? 200 : 1000)) {
                return true;
            }
            UserInput::pressKey(VK_TAB);
        }
        return WindowQueries::focusedWindow(mainWindow) == board();
    }

    // Home and Page Down: the cursor goes to the bottom left cell, wherever it was.
    void cursorHome() {
        UserInput::pressKey(VK_HOME);
        UserInput::pressKey(VK_NEXT);
        cursor = {0, kRows - 1};
    }

    void moveCursorTo(int column, int row) {
        while (cursor.first != column) {
            UserInput::pressKey(cursor.first < column ? VK_RIGHT : VK_LEFT);
            cursor.first += cursor.first < column ? 1 : -1;
        }
        while (cursor.second != row) {
            UserInput::pressKey(cursor.second < row ? VK_DOWN : VK_UP);
            cursor.second += cursor.second < row ? 1 : -1;
        }
    }

    // What the board shows at this position with the keyboard cursor on it: the group
    // under the cursor highlighted (when the board has hovered it) and the frame.
    Raster expectedView(const BoardSnapshot& state, bool highlightUnderCursor) const {
        auto game = reader->gameAt(state);
        if (highlightUnderCursor) {
            game->highlightAt(cursor.first, cursor.second);
        }
        Raster picture = game->picture();
        drawCursorFrame(picture, cursor.first, cursor.second);
        return picture;
    }

    ::testing::AssertionResult showsView(const BoardSnapshot& state, bool highlightUnderCursor) {
        const Raster expected = expectedView(state, highlightUnderCursor);
        if (!reader->waitForPicture(expected)) {
            return ::testing::AssertionFailure()
                   << ScreenPixels::describeDifference(reader->capture(), expected);
        }
        if (!WindowQueries::waitForControlText(mainWindow, IDC_SCORE,
                                               std::to_wstring(state.score))) {
            return ::testing::AssertionFailure() << "score " << state.score << " not shown";
        }
        return ::testing::AssertionSuccess();
    }

    std::pair<int, int> cursor{0, kRows - 1};
};

// The whole game at several screen settings: the board keeps its pixels, the keys work.
class KeyboardGameTest : public KeyboardTest, public ::testing::WithParamInterface<DWORD> {
  protected:
    void SetUp() override {
        dpi = std::make_unique<ScreenDpiSetting>(GetParam());
        ASSERT_TRUE(dpi->applied());
        KeyboardTest::SetUp();
    }
    void TearDown() override {
        KeyboardTest::TearDown();
        dpi.reset();
    }

    std::unique_ptr<ScreenDpiSetting> dpi;
};

TEST_P(KeyboardGameTest, AWholeGameIsPlayedUndoneAndRedoneFromTheKeyboard) {
    const BoardSnapshot start = loadShortGame();
    // The pointer leaves the board: from now on only keys play.
    ::parkPointerInCorner();
    ASSERT_TRUE(tabToBoard()) << "Tab does not reach the board";
    cursorHome();
    ASSERT_TRUE(showsView(start, true));

    std::vector<BoardSnapshot> positions = {start};
    bool over = false;
    while (!over) {
        const auto cell = someGroup(positions.back());
        ASSERT_TRUE(cell.has_value()) << "the game should have ended";
        moveCursorTo(cell->first, cell->second);
        auto game = reader->gameAt(positions.back());
        game->highlightAt(cell->first, cell->second);
        const int value = game->groupValue();
        ASSERT_TRUE(
            WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE, std::to_wstring(value)))
            << "counter IDC_GROUP_VALUE does not show the group under the cursor";
        ASSERT_TRUE(game->removeGroup(cell->first, cell->second));
        over = game->collapse();
        positions.push_back(game->state());
        UserInput::pressKey(positions.size() % 2 == 0 ? VK_SPACE : VK_RETURN);
        if (!over) {
            ASSERT_TRUE(showsView(positions.back(), true)) << "after move " << positions.size() - 1;
        }
    }

    // The end as after a click: the game-over dialog, answered with Enter, then the records,
    // where the keys name the new holder and Escape closes them.
    HWND gameOver = waitForGameOver(kPatience);
    ASSERT_NE(gameOver, nullptr) << "no game-over dialog";
    ASSERT_TRUE(UserInput::activate(gameOver));
    UserInput::pressKey(VK_RETURN);
    HWND records = WindowQueries::waitForNewDialog(program.processId(), {mainWindow, gameOver});
    ASSERT_NE(records, nullptr) << "no records after the game";
    if (IsWindowVisible(GetDlgItem(records, IDC_NAME_FIELD))) {
        TypedText::type(L"Клавиатура");
        UserInput::pressKey(VK_RETURN);
        ASSERT_TRUE(waitUntil(
            [&] { return WindowQueries::windowText(records) == L"Лучшие игроки"; }, kPatience));
    }
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(records) || !IsWindowVisible(records); }));
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }));
    ASSERT_TRUE(tabToBoard());
    ASSERT_TRUE(showsView(positions.back(), true));

    // Backspace takes every move back, as a right click does.
    for (std::size_t back = positions.size() - 1; back > 0; --back) {
        UserInput::pressKey(VK_BACK);
        ASSERT_TRUE(showsView(positions[back - 1], true)) << "undo back to position " << back - 1;
    }
    // Ctrl+Y plays them again, to the end of the game and no further.
    for (std::size_t next = 1; next < positions.size(); ++next) {
        UserInput::pressChord({VK_CONTROL}, 'Y');
        ASSERT_TRUE(showsView(positions[next], false)) << "redo to position " << next;
    }
    UserInput::pressChord({VK_CONTROL}, 'Y');
    EXPECT_TRUE(holdsThroughout(
        [&] { return reader->capture() == expectedView(positions.back(), false); }, 500))
        << "a redo with nothing to play again changed the board";
}

INSTANTIATE_TEST_SUITE_P(ScreenDpi, KeyboardGameTest, ::testing::Values(96, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

TEST_F(KeyboardTest, TheCursorFrameStandsOutOnEveryColourAndOnTheEmptyBoard) {
    // Every colour in the bottom row, a lone block of each, and empty cells above them.
    const BoardSnapshot position = loadPosition(
        GameFiles::positionFromColumns({"1", "2", "3", "4", "5", "1"}, 0), L"colours.tsn");
    ::parkPointerInCorner();
    ASSERT_TRUE(tabToBoard());
    cursorHome();
    for (int column = 0; column <= 5; ++column) {
        for (int row : {kRows - 1, kRows - 2}) {
            SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
            moveCursorTo(column, row);
            ASSERT_TRUE(showsView(position, true));
            // Whatever lies under it, one of the frame's rings differs from it strongly.
            const Raster plain = reader->gameAt(position)->picture();
            const int x = column * kCell;
            const int y = row * kCell;
            for (int i = 0; i < kCell; ++i) {
                int contrast = 0;
                for (int ring = 0; ring < 4; ++ring) {
                    const std::uint32_t under = plain.pixel(x + i, y + ring);
                    const std::uint32_t frame = ring == 1 || ring == 2 ? 0xFFFFFF : 0;
                    int difference = 0;
                    for (int shift : {0, 8, 16}) {
                        difference += std::abs(static_cast<int>((under >> shift) & 0xFF) -
                                               static_cast<int>((frame >> shift) & 0xFF));
                    }
                    contrast = std::max(contrast, difference);
                }
                EXPECT_GE(contrast, 300) << "at " << i;
            }
        }
    }
}

TEST_F(KeyboardTest, TheMouseTakesTheCursorAlongAndTheFrameGoesWithTheFocus) {
    const BoardSnapshot start = screenState();
    // Two blocks side by side, neither in a group: no tooltip comes up to cover the board.
    std::optional<std::pair<int, int>> lone;
    for (int column = 0; column + 1 < kColumns && !lone; ++column) {
        for (int row = 0; row < kRows && !lone; ++row) {
            auto game = reader->gameAt(start);
            game->highlightAt(column, row);
            const bool first = game->groupValue() == 0;
            game->highlightAt(column + 1, row);
            if (first && game->groupValue() == 0) {
                lone = std::pair{column, row};
            }
        }
    }
    ASSERT_TRUE(lone.has_value()) << "no two lone blocks side by side on this layout";
    ASSERT_TRUE(tabToBoard());
    cursorHome();
    ASSERT_TRUE(showsView(start, true));
    // The pointer moved onto the board takes the cursor to its cell; the keys go on from
    // there.
    UserInput::moveTo(reader->cellCentre(lone->first, lone->second));
    cursor = *lone;
    ASSERT_TRUE(showsView(start, true)) << "the cursor did not follow the pointer";
    UserInput::pressKey(VK_RIGHT);
    cursor.first += 1;
    ASSERT_TRUE(showsView(start, true)) << "the cursor did not go on from the pointer's cell";
    // Tab goes on to the check box: the frame goes with the focus.
    UserInput::pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] {
        return WindowQueries::focusedWindow(mainWindow) == GetDlgItem(mainWindow, IDC_COMPUTER);
    }));
    EXPECT_TRUE(reader->waitForPicture(reader->gameAt(start)->picture()));
}

TEST_F(KeyboardTest, EachShortcutDoesWhatItsButtonDoes) {
    ASSERT_TRUE(UserInput::activate(mainWindow));
    const auto layout = waitForDealtLayout();
    ASSERT_TRUE(layout.has_value());
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    ::parkPointerInCorner();

    // Ctrl+Z takes the move back as the undo button does; Ctrl+Y and Ctrl+Shift+Z play it
    // again.
    UserInput::pressChord({VK_CONTROL}, 'Z');
    EXPECT_TRUE(waitForScreen(*layout)) << "Ctrl+Z";
    ::parkPointerInCorner();
    UserInput::pressChord({VK_CONTROL}, 'Y');
    EXPECT_TRUE(waitForScreen(*played)) << "Ctrl+Y";
    ::parkPointerInCorner();
    UserInput::pressChord({VK_CONTROL}, 'Z');
    EXPECT_TRUE(waitForScreen(*layout));
    ::parkPointerInCorner();
    UserInput::pressChord({VK_CONTROL, VK_SHIFT}, 'Z');
    EXPECT_TRUE(waitForScreen(*played)) << "Ctrl+Shift+Z";
    ::parkPointerInCorner();

    // Shift+F2 and Ctrl+R start the same layout again, as a right click on "new game".
    for (const auto& [modifier, key] :
         {std::pair<WORD, WORD>{VK_SHIFT, VK_F2}, {VK_CONTROL, 'R'}}) {
        SCOPED_TRACE(key == VK_F2 ? "Shift+F2" : "Ctrl+R");
        UserInput::pressChord({modifier}, key);
        EXPECT_TRUE(waitForScreen(*layout));
        ::parkPointerInCorner();
        ASSERT_TRUE(playSomeGroup().has_value());
        ::parkPointerInCorner();
    }
    // F2 deals a new layout.
    UserInput::pressKey(VK_F2);
    const auto dealt = waitForDealtLayout();
    ASSERT_TRUE(dealt.has_value()) << "F2";
    EXPECT_NE(dealt->cells, layout->cells) << "F2 dealt the same layout";

    // The commands that open a window open the same one as their buttons.
    struct DialogCase {
        const char* keys;
        std::initializer_list<WORD> modifiers;
        WORD key;
        const wchar_t* caption;  // nullptr: a file dialog
    };
    const DialogCase dialogs[] = {
        {"F1", {}, VK_F1, L"Цветняк 1.05"},
        {"Ctrl+T", {VK_CONTROL}, 'T', L"Лучшие игроки"},
        {"Ctrl+S", {VK_CONTROL}, 'S', nullptr},
        {"Ctrl+O", {VK_CONTROL}, 'O', nullptr},
    };
    for (const DialogCase& dialog : dialogs) {
        SCOPED_TRACE(dialog.keys);
        ASSERT_TRUE(UserInput::activate(mainWindow));
        UserInput::pressChord(dialog.modifiers, dialog.key);
        if (dialog.caption != nullptr) {
            HWND shown =
                WindowQueries::waitForWindow(program.processId(), L"#32770", dialog.caption);
            ASSERT_NE(shown, nullptr);
            UserInput::pressKey(VK_ESCAPE);
            EXPECT_TRUE(waitUntil([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }));
        } else {
            FileDialogDriver file(program.processId(), mainWindow);
            ASSERT_TRUE(file.found());
            if (dialog.key == 'S') {
                EXPECT_EQ(file.fileName(), L"save.tsn");
            }
            EXPECT_TRUE(file.cancel());
        }
        EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }));
    }
    // Nothing of that changed the game.
    EXPECT_TRUE(waitForScreen(*dealt));
}

// A toolbar button clicked with the mouse keeps no keyboard focus that it would not show:
// Space afterwards does what it did before the click, not the button's command again.
TEST_F(KeyboardTest, AClickedCommandButtonLeavesTheFocusWhereItWas) {
    ASSERT_TRUE(UserInput::activate(mainWindow));
    const HWND computerBox = GetDlgItem(mainWindow, IDC_COMPUTER);
    ASSERT_TRUE(waitUntil([&] { return WindowQueries::focusedWindow(mainWindow) == computerBox; }))
        << "the focus does not start on the check box";
    clickCommand(IDC_RULES);
    const HWND about =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Цветняк 1.05");
    ASSERT_NE(about, nullptr);
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(about) || !IsWindowVisible(about); }));
    EXPECT_TRUE(waitUntil([&] { return WindowQueries::focusedWindow(mainWindow) == computerBox; }))
        << "the focus stayed on the rules button";
    ::parkPointerInCorner();
    const BoardSnapshot before = screenState();
    ASSERT_TRUE(tabToBoard());
    cursorHome();
    clickCommand(IDC_UNDO);
    ::parkPointerInCorner();
    EXPECT_TRUE(waitUntil([&] { return WindowQueries::focusedWindow(mainWindow) == board(); }))
        << "the focus stayed on the undo button";
    EXPECT_TRUE(showsView(before, true));
}

// The rules and about dialog starts with the keys in the rules: Page Down scrolls them.
TEST_F(KeyboardTest, TheRulesDialogStartsWithTheFocusInTheRules) {
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::pressKey(VK_F1);
    const HWND about =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Цветняк 1.05");
    ASSERT_NE(about, nullptr);
    const HWND rules = GetDlgItem(about, IDC_RULES_LIST);
    ASSERT_TRUE(waitUntil([&] { return WindowQueries::focusedWindow(about) == rules; }))
        << "the focus is not in the rules";
    ASSERT_EQ(SendMessageW(rules, LB_GETTOPINDEX, 0, 0), 0);
    // The first takes the caret to the foot of the page, the second turns the page.
    UserInput::pressKey(VK_NEXT);
    UserInput::pressKey(VK_NEXT);
    EXPECT_TRUE(waitUntil([&] { return SendMessageW(rules, LB_GETTOPINDEX, 0, 0) > 0; }))
        << "Page Down did not scroll the rules";
    UserInput::pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(about) || !IsWindowVisible(about); }));
}

TEST_F(KeyboardTest, WhileTheReplayRunsTheKeysOnTheBoardDoNothing) {
    setSmartness(1);
    const BoardSnapshot start = loadShortGame();
    const SolverResult run = expectedRun(start, 1);
    ASSERT_TRUE(run.finished);
    ASSERT_GE(run.moves.size(), 2u);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(30000));
    ASSERT_TRUE(tabToBoard());
    cursorHome();
    ASSERT_TRUE(startReplay());
    ASSERT_TRUE(UserInput::activate(mainWindow));
    // Tab back to the board if the replay button took the focus, then every playing key.
    for (int press = 0; press < 3 && WindowQueries::focusedWindow(mainWindow) != board(); ++press) {
        UserInput::pressKey(VK_TAB);
    }
    for (WORD key : {VK_SPACE, VK_BACK, VK_RETURN, VK_RIGHT, VK_SPACE, VK_BACK}) {
        UserInput::pressKey(key);
        Sleep(100);
    }
    // The replay went on undisturbed to the computer's end.
    HWND gameOver = waitForGameOver(static_cast<DWORD>(run.moves.size()) * 1100 + 10000);
    ASSERT_NE(gameOver, nullptr) << "the replay did not reach its end";
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(run.bestScore));
    UserInput::activate(gameOver);
    UserInput::pressKey(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }));
}

}  // namespace
