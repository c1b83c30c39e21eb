/*
 * Runs the computer player's search off the window's thread. It passes itself to ComputerRun as
 * the source of the stop request, the smartness level, progress and score, and it reaches the
 * window's controls only through their handles and sent messages. A finished run hands its best
 * moves to the window before the controls are put back.
 */
#include "SolverThread.h"

#include <commctrl.h>

#include <string>

#include "resource.h"
#include "solver/run/ComputerRun.h"

namespace {

int processorCount() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
}

// The attempts' workers think at the solver's own priority, so that the window stays quick.
void lowerWorkerPriority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace

SolverThread::SolverThread(HWND mainWindow, const BoardSnapshot& start)
    : mainWindow_(mainWindow),
      checkBox_(GetDlgItem(mainWindow, IDC_COMPUTER)),
      slider_(GetDlgItem(mainWindow, IDC_SMARTNESS)),
      progress_(GetDlgItem(mainWindow, IDC_PROGRESS)),
      replayButton_(GetDlgItem(mainWindow, IDC_REPLAY)),
      start_(start) {}

DWORD SolverThread::run() {
    const SolverResult result =
        ComputerRun(start_, *this, processorCount(), lowerWorkerPriority).run();
    // SendMessageW returns only once the window has handled the message, so the pointer to the
    // local result.moves stays valid while onComputerFinished copies it.
    if (result.finished) {
        SendMessageW(mainWindow_, kFinishedMessage, 0, reinterpret_cast<LPARAM>(&result.moves));
    }
    // Comes after the hand-over, so the replay button shows only once the moves are stored.
    finishShowing(result.finished);
    return result.finished ? kFinished : kStopped;
}

void SolverThread::finishShowing(bool finished) {
    ShowWindow(progress_, SW_HIDE);
    if (finished) {
        SendMessageW(checkBox_, BM_SETCHECK, BST_UNCHECKED, 0);
        ShowWindow(replayButton_, SW_SHOW);
    } else {
        SetDlgItemTextW(mainWindow_, IDC_COMPUTER_SCORE, L"0");
    }
    ShowWindow(slider_, SW_SHOW);
}

// Unchecking the box, as stopComputer and stopWorkers do, is the stop request.
bool SolverThread::stopRequested() {
    return SendMessageW(checkBox_, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
}

int SolverThread::smartness() {
    return static_cast<int>(SendMessageW(slider_, TBM_GETPOS, 0, 0));
}

void SolverThread::stepProgress() {
    SendMessageW(progress_, PBM_STEPIT, 0, 0);
}

void SolverThread::setProgress(int position) {
    SendMessageW(progress_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// With no success flag, text that is not a number reads as 0.
unsigned SolverThread::shownScore() {
    return GetDlgItemInt(mainWindow_, IDC_COMPUTER_SCORE, nullptr, FALSE);
}

void SolverThread::showScore(int score) {
    SetDlgItemTextW(mainWindow_, IDC_COMPUTER_SCORE, std::to_wstring(score).c_str());
}
