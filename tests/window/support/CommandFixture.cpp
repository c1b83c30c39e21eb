/*
 * Drives the running program as a user would and checks the result against positions predicted by
 * an engine Game. Board reads come from the reader. Each prediction builds a fresh Game with
 * reader->gameAt(), so every query starts from the position with nothing highlighted.
 * playSomeGroup() shows the usual order: read the screen, find a group, predict the move, click
 * it, then call waitForScreen(). That call first rests the pointer where nothing highlights, so
 * the unhighlighted prediction can match. Loading and saving go through FileDialogDriver after
 * clicking the matching button.
 */
#include "CommandFixture.h"

#include <algorithm>

#include "InputFence.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

POINT CommandFixture::controlCentre(int id) const {
    const RECT rect = WindowQueries::windowRect(GetDlgItem(mainWindow, id));
    // The centre is the midpoint of the control's rectangle as WindowQueries::windowRect reports
    // it; for example, left 100 and right 180 give x 140.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void CommandFixture::clickCommand(int id) const {
    UserInput::leftClick(controlCentre(id));
}

void CommandFixture::rightClickCommand(int id) const {
    UserInput::rightClick(controlCentre(id));
}

std::wstring CommandFixture::counter(int id) const {
    return WindowQueries::controlText(mainWindow, id);
}

BoardSnapshot CommandFixture::screenState() const {
    const auto board = reader->waitForRead();
    EXPECT_TRUE(board.has_value()) << "the board cannot be read from the screen";
    // On an unreadable board the test is marked failed but goes on with an empty snapshot.
    return board ? board->state : BoardSnapshot{};
}

void CommandFixture::restPointerWhereNothingHighlights(const BoardSnapshot& state) const {
    // An empty top-row cell is preferred. Failing that, it takes the first filled cell where
    // nothing highlights. If neither exists, the pointer stays where it is.
    auto cell = emptyCell(state);
    for (int column = 0; !cell && column < kColumns; ++column) {
        for (int row = 0; !cell && row < kRows; ++row) {
            // A new Game per cell, so each highlightAt query starts from the unhighlighted
            // position.
            auto game = reader->gameAt(state);
            if (state.cell(column, row) != 0 && !game->highlightAt(column, row)) {
                cell = std::pair{column, row};
            }
        }
    }
    if (cell) {
        UserInput::moveTo(reader->cellCentre(cell->first, cell->second));
    }
}

bool CommandFixture::waitForInputHandled(const BoardSnapshot& state) const {
    return InputFence::waitForInputHandled(*reader, mainWindow, state);
}

bool CommandFixture::waitForScreen(const BoardSnapshot& expected, DWORD timeoutMs) const {
    // Where the pointer rests nothing is highlighted, and no button's tooltip shows.
    restPointerWhereNothingHighlights(expected);
    // The expected picture is drawn by a Game at this position with nothing highlighted; the score
    // counter must then show the same score as text.
    const auto game = reader->gameAt(expected);
    return reader->waitForPicture(game->picture(), timeoutMs) &&
           WindowQueries::waitForControlText(mainWindow, IDC_SCORE, std::to_wstring(expected.score),
                                             timeoutMs);
}

std::optional<BoardSnapshot> CommandFixture::waitForDealtLayout(DWORD timeoutMs) const {
    BoardSnapshot shown{};
    const bool whole = waitUntil(
        [&] {
            const auto board = reader->read();
            // A read only counts while the score reads "0". A failed read or any mismatch makes
            // the poll try again.
            if (!board || counter(IDC_SCORE) != L"0") {
                return false;
            }
            shown = board->state;
            for (int colour = 1; colour <= kColours; ++colour) {
                const auto count = std::count(shown.cells.begin(), shown.cells.end(), colour);
                // Colour c's counter has ID IDC_COLOUR_COUNT_FIRST - 1 + c, so colour 1 maps to
                // IDC_COLOUR_COUNT_FIRST itself.
                if (counter(IDC_COLOUR_COUNT_FIRST - 1 + colour) != std::to_wstring(count)) {
                    return false;
                }
            }
            // Any empty cell means the layout is not whole yet.
            return std::count(shown.cells.begin(), shown.cells.end(), 0) == 0;
        },
        timeoutMs);
    return whole ? std::optional{shown} : std::nullopt;
}

std::optional<std::pair<int, int>> CommandFixture::someGroup(const BoardSnapshot& state) const {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = kRows - 1; row >= 0; --row) {
            if (state.cell(column, row) == 0) {
                continue;
            }
            auto game = reader->gameAt(state);
            game->highlightAt(column, row);
            // Any non-zero groupValue after highlighting counts as a playable group.
            if (game->groupValue() != 0) {
                return std::pair{column, row};
            }
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> CommandFixture::emptyCell(const BoardSnapshot& state) {
    for (int column = 0; column < kColumns; ++column) {
        // Only row 0, the top row, is checked, so the result is the first column not filled to the
        // top.
        if (state.cell(column, 0) == 0) {
            return std::pair{column, 0};
        }
    }
    return std::nullopt;
}

std::optional<BoardSnapshot> CommandFixture::playSomeGroup() {
    const BoardSnapshot before = screenState();
    const auto cell = someGroup(before);
    if (!cell) {
        return std::nullopt;
    }
    auto game = reader->gameAt(before);
    game->highlightAt(cell->first, cell->second);
    // The prediction follows the click's order: highlight, remove, collapse. Its state is also
    // what waitForScreen must see.
    game->removeGroup(cell->first, cell->second);
    game->collapse();
    UserInput::leftClick(reader->cellCentre(cell->first, cell->second));
    // Also nullopt when the screen does not reach the predicted position in time.
    if (!waitForScreen(game->state())) {
        return std::nullopt;
    }
    return game->state();
}

std::filesystem::path CommandFixture::inWorkingDirectory(const std::wstring& name) const {
    return std::filesystem::path(program.workingDirectory()) / name;
}

void CommandFixture::loadThroughDialog(const std::filesystem::path& path) {
    clickCommand(kLoad);
    FileDialogDriver dialog(program.processId(), mainWindow);
    // ASSERT_TRUE in a void function only returns from that function, so callers go on after a
    // failed load unless they check for fatal failures.
    ASSERT_TRUE(dialog.found()) << "no open dialog";
    dialog.typeAndConfirm(path.wstring());
    ASSERT_TRUE(dialog.waitUntilClosed());
}

FileDialogDriver CommandFixture::openSaveDialog() {
    clickCommand(kSave);
    // The driver's constructor waits for the dialog; the caller checks found().
    return FileDialogDriver(program.processId(), mainWindow);
}

bool CommandFixture::fileDialogShows(DWORD timeoutMs) const {
    return FileDialogDriver(program.processId(), mainWindow, timeoutMs).found();
}
