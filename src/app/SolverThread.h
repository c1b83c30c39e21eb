#pragma once

// Windows side of the computer player: compiled into the program, not into the core.
#include <windows.h>

#include <vector>

#include "engine/CellPos.h"
#include "solver/run/SolverWindow.h"
#include "storage/BoardSnapshot.h"

// The computer's search on a worker thread: the six-attempt run on its own copy of the
// start position, its attempts played on as many further threads as there are cores, and
// this thread talking to the main window only through synchronous messages to its
// controls. The "Компьютер" box is the stop request, the track bar the smartness,
// IDC_COMPUTER_SCORE the score, the progress indicator the progress. It never touches the
// game.
//
// The object holds nothing of the window but window handles, so a run that outlives the
// window (its messages then fail) cannot reach freed memory.
class SolverThread : public SolverWindow {
  public:
    // Sent to the main window when a run has finished, before the replay button shows:
    // lParam points to the best attempt's moves (a std::vector<CellPos>), valid during
    // the call.
    static constexpr UINT kFinishedMessage = WM_APP + 40;
    static constexpr DWORD kFinished = 0;
    static constexpr DWORD kStopped = 1;

    SolverThread(HWND mainWindow, const BoardSnapshot& start);

    // The thread's procedure.
    DWORD run();

    bool stopRequested() override;
    int smartness() override;
    void stepProgress() override;
    void setProgress(int position) override;
    unsigned shownScore() override;
    void showScore(int score) override;

  private:
    void finishShowing(bool finished);

    HWND mainWindow_;
    HWND checkBox_;
    HWND slider_;
    HWND progress_;
    HWND replayButton_;
    BoardSnapshot start_;
};
