#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "CommandFixture.h"
#include "Wait.h"
#include "resource.h"
#include "solver/run/SolverRun.h"
#include "storage/BoardSnapshot.h"

// The program running, with the computer player's controls at hand: the smartness, the
// "Компьютер" box, the replay button and its question, and the result that the same
// six-attempt run, played here on the position read from the screen, must reach.
class ComputerFixture : public CommandFixture {
  protected:
    static constexpr int kReplay = IDC_REPLAY;
    static constexpr int kSlider = IDC_SMARTNESS;
    static constexpr int kProgress = IDC_PROGRESS;
    static constexpr int kComputer = IDC_COMPUTER;
    static constexpr int kComputerScore = IDC_COMPUTER_SCORE;
    static constexpr int kGroupValue = IDC_GROUP_VALUE;

    HWND control(int id) const { return GetDlgItem(mainWindow, id); }
    bool shows(int id) const { return IsWindowVisible(control(id)) != FALSE; }
    bool boxChecked() const;
    int smartness() const;
    // Puts the track bar's thumb at the level (the control's own message, as the keyboard
    // would leave it).
    void setSmartness(int level) const;
    void clickComputerBox() const { clickAndPark(kComputer); }
    // Clicks a control of the main window and parks the pointer in the screen's corner.
    void clickAndPark(int id) const;

    // Checks the box and waits until the search shows (progress in place of the track bar)
    // or has finished already.
    bool startComputer(DWORD timeoutMs = kPatience) const;
    // The finished state: replay button shown, box unchecked, track bar back.
    bool waitForFinish(DWORD timeoutMs) const;
    // The idle state after a stop: IDC_COMPUTER_SCORE "0", replay button hidden, track bar back.
    bool waitForStop(DWORD timeoutMs) const;
    // IDC_COMPUTER_SCORE shows more than 0: the search has made a move.
    bool waitForScore(DWORD timeoutMs) const;

    // The computer's run on this position as the program plays it.
    static SolverResult expectedRun(const BoardSnapshot& start, int smartness);

    // Clicks the replay button and waits for its question.
    HWND askForReplay() const;
    // Clicks the replay button, answers its question with OK and parks the pointer.
    bool startReplay();
    // The game-over dialog of the process, if it shows within the time.
    HWND waitForGameOver(DWORD timeoutMs) const;

    // A position a few moves from its end, loaded through the load dialog: the computer's
    // game on it is short, so a replay takes seconds.
    BoardSnapshot loadShortGame(const std::wstring& fileName = L"short.tsn");
    // Any position, saved to a file of that name with the layout's number and loaded
    // through the load dialog.
    BoardSnapshot loadPosition(const BoardSnapshot& position, const std::wstring& fileName,
                               std::uint32_t seed = 777);
};
