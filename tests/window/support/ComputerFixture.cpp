#include "ComputerFixture.h"

#include <commctrl.h>

#include "GameFiles.h"
#include "MessageBoxDriver.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/UnattendedWindow.h"

bool ComputerFixture::boxChecked() const {
    return SendMessageW(control(kComputer), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ComputerFixture::smartness() const {
    return static_cast<int>(SendMessageW(control(kSlider), TBM_GETPOS, 0, 0));
}

void ComputerFixture::setSmartness(int level) const {
    SendMessageW(control(kSlider), TBM_SETPOS, TRUE, level);
}

bool ComputerFixture::startComputer(DWORD timeoutMs) const {
    clickAndPark(kComputer);
    // A short game may be played through before the first look.
    return waitUntil(
        [&] {
            return (boxChecked() && shows(kProgress) && !shows(kSlider)) ||
                   (!boxChecked() && shows(kReplay));
        },
        timeoutMs);
}

bool ComputerFixture::waitForFinish(DWORD timeoutMs) const {
    return waitUntil(
        [&] { return shows(kReplay) && !boxChecked() && shows(kSlider) && !shows(kProgress); },
        timeoutMs);
}

bool ComputerFixture::waitForStop(DWORD timeoutMs) const {
    return waitUntil(
        [&] {
            return !shows(kProgress) && shows(kSlider) && !boxChecked() && !shows(kReplay) &&
                   counter(kComputerScore) == L"0";
        },
        timeoutMs);
}

bool ComputerFixture::waitForScore(DWORD timeoutMs) const {
    return waitUntil(
        [&] {
            const std::wstring text = counter(kComputerScore);
            return !text.empty() && text != L"0";
        },
        timeoutMs);
}

SolverResult ComputerFixture::expectedRun(const BoardSnapshot& start, int smartness) {
    UnattendedWindow window(smartness);
    return ComputerRun(start, window).run();
}

HWND ComputerFixture::askForReplay() const {
    clickCommand(kReplay);
    return WindowQueries::waitForWindow(program.processId(), L"#32770", L"Внимание!", kPatience);
}

bool ComputerFixture::startReplay() {
    clickCommand(kReplay);
    MessageBoxDriver box(program.processId(), L"Внимание!");
    const bool confirmed = box.found() && box.press(IDOK);
    ::parkPointerInCorner();
    return confirmed;
}

void ComputerFixture::clickAndPark(int id) const {
    clickCommand(id);
    // A tooltip under the pointer would cover the board's top row.
    ::parkPointerInCorner();
}

HWND ComputerFixture::waitForGameOver(DWORD timeoutMs) const {
    return WindowQueries::waitForWindow(program.processId(), L"#32770", L"Конец Игры ", timeoutMs);
}

BoardSnapshot ComputerFixture::loadShortGame(const std::wstring& fileName) {
    // Three colours in a few small groups: the computer's game has a handful of moves.
    return loadPosition(
        GameFiles::positionFromColumns({"1122", "3312", "1133", "2211", "33", "1", "22"}, 40),
        fileName);
}

BoardSnapshot ComputerFixture::loadPosition(const BoardSnapshot& position,
                                            const std::wstring& fileName, std::uint32_t seed) {
    const auto path = inWorkingDirectory(fileName);
    EXPECT_TRUE(GameFiles::writeBytes(path, GameFiles::savedGameBytes(position, seed)));
    loadThroughDialog(path);
    // On the board, so that its tooltip follows the loaded game and covers no block.
    restPointerWhereNothingHighlights(position);
    EXPECT_TRUE(waitForScreen(position)) << "the loaded game is not on the screen";
    // The main window takes clicks again once the file dialog has let go of it.
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }, kPatience));
    return position;
}
