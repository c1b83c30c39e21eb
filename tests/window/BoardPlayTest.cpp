// Playing the board with the real mouse: what the window shows and counts must be what
// the core Game, rebuilt at the position read from the screen, predicts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "InputFence.h"
#include "ProgramFixture.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

// A board cell and the value of its group; callers that need no value store 0.
struct Target {
    int column;
    int row;
    int value;
};

// The cell of the biggest group (or the smallest, for a group of two), by the Game's
// own marking; nullopt when no group is left.
std::optional<Target> findGroup(const BoardReader& reader, const BoardSnapshot& state,
                                bool biggest) {
    std::optional<Target> best;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            if (state.cell(column, row) == 0) {
                continue;
            }
            // A fresh Game for every cell, so no marking left by an earlier cell's highlightAt
            // affects this one's value.
            auto game = reader.gameAt(state);
            game->highlightAt(column, row);
            const int value = game->groupValue();
            if (value == 0) {
                continue;
            }
            // Strict comparisons keep the earlier cell on a tie: with two groups both worth 6, the
            // first one found in the column-then-row scan wins.
            if (!best || (biggest ? value > best->value : value < best->value)) {
                best = Target{column, row, value};
            }
        }
    }
    return best;
}

std::optional<Target> findLoneBlock(const BoardReader& reader, const BoardSnapshot& state) {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            auto game = reader.gameAt(state);
            // The first non-empty cell, in column-then-row order, for which highlightAt reports
            // false in a fresh game is returned as the lone block.
            if (state.cell(column, row) != 0 && !game->highlightAt(column, row)) {
                return Target{column, row, 0};
            }
        }
    }
    return std::nullopt;
}

// SetUp reads the starting position once from the screen; each test then drives the mouse and
// mirrors every step in game, comparing the screen with it.
class BoardPlayTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        start = reader->read()->state;
        game = reader->gameAt(start);
    }

    std::wstring counter(int id) const { return WindowQueries::controlText(mainWindow, id); }

    // Waits for the score first; the colour counters are then read once, taking colour c from
    // IDC_COLOUR_COUNT_FIRST + c - 1, so colour 1 is the first counter.
    void expectCountersOf(const Game& expected) {
        EXPECT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_SCORE,
                                                      std::to_wstring(expected.score())));
        for (int colour = 1; colour <= kColours; ++colour) {
            EXPECT_EQ(counter(IDC_COLOUR_COUNT_FIRST - 1 + colour),
                      std::to_wstring(expected.colourCount(colour)))
                << "colour " << colour;
        }
    }

    // The board view must show the game's picture exactly.
    void expectScreenShows(const Game& expected) {
        EXPECT_TRUE(reader->waitForPicture(expected.picture()))
            << "the board on the screen differs from the game's picture";
    }

    BoardSnapshot start{};
    std::unique_ptr<Game> game;
};

TEST_F(BoardPlayTest, HoverHighlightsExactlyTheGroupAndShowsItsValue) {
    const auto target = findGroup(*reader, start, true);
    ASSERT_TRUE(target.has_value());
    UserInput::moveTo(reader->cellCentre(target->column, target->row));
    // The model is marked after the pointer moves, matching the hover the window should now show.
    game->highlightAt(target->column, target->row);
    ASSERT_EQ(game->groupValue(), target->value);
    EXPECT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE,
                                                  std::to_wstring(target->value)));
    expectScreenShows(*game);
    // The highlighted cells read back from the screen are the group's cells.
    const auto shown = reader->read();
    ASSERT_TRUE(shown.has_value());
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            // For every cell, the highlight read from the screen must equal whether the model
            // marks it.
            EXPECT_EQ(
                shown->highlighted[static_cast<std::size_t>(BoardSnapshot::index(column, row))],
                game->mark(column, row) != 0)
                << "cell " << column << ", " << row;
        }
    }
    // The tooltip tells the same value.
    std::optional<std::wstring> tip;
    EXPECT_TRUE(waitUntil(
        [&] {
            tip = WindowQueries::shownTooltipText(program.processId());
            // An optional equals a string only when it holds a value equal to it, so a missing
            // tooltip keeps the wait going.
            return tip == std::to_wstring(target->value);
        },
        kPatience))
        << "tooltip: " << (tip ? std::string(tip->begin(), tip->end()) : "none");
}

TEST_F(BoardPlayTest, MovingOntoALoneBlockShowsZeroAndNoHighlight) {
    const auto group = findGroup(*reader, start, true);
    const auto lone = findLoneBlock(*reader, start);
    ASSERT_TRUE(group && lone);
    UserInput::moveTo(reader->cellCentre(group->column, group->row));
    ASSERT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE,
                                                  std::to_wstring(group->value)));
    UserInput::moveTo(reader->cellCentre(lone->column, lone->row));
    // The model follows the pointer's path, the group first and then the lone block, which leaves
    // nothing highlighted.
    game->highlightAt(group->column, group->row);
    game->highlightAt(lone->column, lone->row);
    EXPECT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE, L"0"));
    expectScreenShows(*game);
}

TEST_F(BoardPlayTest, ALeftClickRemovesTheGroupAndTheCountersFollow) {
    const auto target = findGroup(*reader, start, true);
    ASSERT_TRUE(target.has_value());
    UserInput::leftClick(reader->cellCentre(target->column, target->row));
    // The model mirrors the click: mark, remove, let the blocks fall, then mark again at the same
    // cell, where the pointer still rests.
    game->highlightAt(target->column, target->row);
    ASSERT_TRUE(game->removeGroup(target->column, target->row));
    game->collapse();
    const bool changed = game->highlightAt(target->column, target->row);
    expectScreenShows(*game);
    expectCountersOf(*game);
    // After one removal, the score equals that group's value.
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(target->value));
    // The shown group value is checked only when the model reports a change after the blocks fall.
    if (changed) {
        EXPECT_EQ(counter(IDC_GROUP_VALUE), std::to_wstring(game->groupValue()));
    }
    // What the screen shows is a position the game reaches: read it back and compare.
    const auto shown = reader->read();
    ASSERT_TRUE(shown.has_value());
    // Cells and lastColumn read back from the screen must be the very position the model reached.
    EXPECT_EQ(shown->state.cells, game->state().cells);
    EXPECT_EQ(shown->state.lastColumn, game->state().lastColumn);
}

TEST_F(BoardPlayTest, ClickingALoneBlockChangesNothing) {
    const auto lone = findLoneBlock(*reader, start);
    ASSERT_TRUE(lone.has_value());
    UserInput::leftClick(reader->cellCentre(lone->column, lone->row));
    // A click on a lone block changes no picture to wait for, so the fence waits until the click
    // has been handled before anything is checked.
    ASSERT_TRUE(InputFence::waitForInputHandled(*reader, mainWindow, start));
    // Moving onto the cell again brings back the hover state the model expects.
    UserInput::moveTo(reader->cellCentre(lone->column, lone->row));
    game->highlightAt(lone->column, lone->row);
    expectScreenShows(*game);
    EXPECT_EQ(counter(IDC_SCORE), L"0");
    expectCountersOf(*game);
}

TEST_F(BoardPlayTest, ADoubleClickActsAsTwoClicks) {
    // A cell whose group, once gone, brings down another group under the pointer.
    std::optional<Target> target;
    for (int column = 0; column < kColumns && !target; ++column) {
        for (int row = 0; row < kRows && !target; ++row) {
            auto trial = reader->gameAt(start);
            trial->highlightAt(column, row);
            if (!trial->removeGroup(column, row)) {
                continue;
            }
            trial->collapse();
            if (trial->highlightAt(column, row) && trial->groupValue() > 0) {
                target = Target{column, row, 0};
            }
        }
    }
    ASSERT_TRUE(target.has_value());
    UserInput::leftDoubleClick(reader->cellCentre(target->column, target->row));
    // The model applies both clicks at the same cell, each with its own marking, removal and fall.
    for (int click = 0; click < 2; ++click) {
        game->highlightAt(target->column, target->row);
        ASSERT_TRUE(game->removeGroup(target->column, target->row));
        game->collapse();
    }
    game->highlightAt(target->column, target->row);
    expectScreenShows(*game);
    expectCountersOf(*game);
    // Two history entries: the double click counted as two moves.
    EXPECT_EQ(game->history().size(), 2u);
}

TEST_F(BoardPlayTest, ARightClickUndoesTheMove) {
    const auto target = findGroup(*reader, start, true);
    ASSERT_TRUE(target.has_value());
    const POINT cell = reader->cellCentre(target->column, target->row);
    UserInput::leftClick(cell);
    ASSERT_TRUE(
        WindowQueries::waitForControlText(mainWindow, IDC_SCORE, std::to_wstring(target->value)));
    UserInput::rightClick(cell);
    // Back at the start, with the group under the pointer highlighted again.
    game->highlightAt(target->column, target->row);
    expectScreenShows(*game);
    expectCountersOf(*game);
    EXPECT_EQ(counter(IDC_SCORE), L"0");
    // The pointer is still over the cell, so the restored group's value shows again.
    EXPECT_EQ(counter(IDC_GROUP_VALUE), std::to_wstring(target->value));
    // Nothing left to undo: the board stays.
    UserInput::rightClick(cell);
    // The second right click has nothing to undo; the fence waits for it to be handled, and the
    // move below restores the hover the model expects.
    ASSERT_TRUE(InputFence::waitForInputHandled(*reader, mainWindow, start));
    UserInput::moveTo(cell);
    expectScreenShows(*game);
    EXPECT_EQ(counter(IDC_SCORE), L"0");
}

TEST_F(BoardPlayTest, AGamePlayedToItsEndShowsTheGameOverDialog) {
    int moves = 0;
    Target last{};
    for (;;) {
        // Always takes the biggest group on the model's current position, until none is left.
        const auto target = findGroup(*reader, game->state(), true);
        if (!target) {
            break;
        }
        last = *target;
        // Stops a loop that never reaches the end of the game.
        ASSERT_LT(++moves, 151) << "a game has at most 150 moves";
        UserInput::leftClick(reader->cellCentre(target->column, target->row));
        game->highlightAt(target->column, target->row);
        ASSERT_TRUE(game->removeGroup(target->column, target->row));
        // When the model reports the game over, the loop stops without waiting for the picture,
        // since the game-over dialog is expected next.
        const bool over = game->collapse();
        if (over) {
            break;
        }
        game->highlightAt(target->column, target->row);
        ASSERT_TRUE(reader->waitForPicture(game->picture())) << "after move " << moves;
    }
    HWND gameOver =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Конец Игры ", kPatience);
    ASSERT_NE(gameOver, nullptr) << "no game-over dialog after " << moves << " moves";
    EXPECT_EQ(WindowQueries::controlText(gameOver, IDOK), L"OK");
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(game->score()));
    // In the program's colours: black around its button.
    const Raster dialog = ScreenPixels::waitForClient(gameOver, [](const Raster& r) {
        return r.pixel(1, 1) == 0x000000u && r.pixel(r.width() - 2, r.height() - 2) == 0x000000u;
    });
    EXPECT_EQ(dialog.pixel(1, 1), 0x000000u);
    EXPECT_EQ(dialog.pixel(dialog.width() - 2, dialog.height() - 2), 0x000000u);
    // The main window waits for it.
    EXPECT_FALSE(IsWindowEnabled(mainWindow));
    // OK closes it; the records follow, and once they are closed the main window carries
    // on, showing the final position.
    UserInput::leftClick(WindowQueries::clientToScreen(GetDlgItem(gameOver, IDOK), POINT{10, 5}));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(gameOver) || !IsWindowVisible(gameOver); }));
    // Its caption depends on whether the result enters the table.
    HWND records = WindowQueries::waitForNewDialog(program.processId(), {mainWindow, gameOver});
    ASSERT_NE(records, nullptr) << "no records dialog after the game-over dialog";
    // Closes the records dialog by posting the same system command that its close box sends.
    PostMessageW(records, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.isRunning());
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }));
    // Marks the last clicked cell's group in the model, so the comparison matches the final
    // position as the screen is expected to show it.
    game->highlightAt(last.column, last.row);
    expectScreenShows(*game);
}

}  // namespace
