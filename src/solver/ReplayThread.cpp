/*
 * Replays a list of moves on the shown game from a worker thread: each group is highlighted,
 * removed and collapsed, with pauses, and then the game-over dialog appears. The dialog publishes
 * its window handle, so that requestStop, called from the window's thread, can cancel it.
 */
#include "ReplayThread.h"

#include <string>

#include "engine/BoardView.h"
#include "resource.h"
#include "ui/GameOverDialog.h"

// The game-over dialog that tells the replay its window, so that a stop can close it.
class ReplayThread::GameOverWindow : public GameOverDialog {
  public:
    explicit GameOverWindow(ReplayThread& replay) : replay_(replay) {}

  protected:
    bool onInitDialog() override {
        const bool focus = GameOverDialog::onInitDialog();
        // The handle is published before stop_ is read. A stop asked for earlier ends the dialog
        // here, and one asked for later finds the handle and posts a cancel.
        replay_.gameOver_ = handle();
        if (replay_.stop_) {
            endDialog(IDCANCEL);
        }
        return focus;
    }

  private:
    ReplayThread& replay_;
};

ReplayThread::ReplayThread(BoardView& view, HWND mainWindow, std::vector<CellPos> moves)
    : view_(view), mainWindow_(mainWindow), moves_(std::move(moves)) {}

void ReplayThread::requestStop() {
    stop_ = true;
    if (HWND window = gameOver_.load(); window != nullptr) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

bool ReplayThread::pause(DWORD milliseconds) const {
    // In slices, so that closing the window does not wait out a whole pause.
    constexpr DWORD kSlice = 10;
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    while (!stop_ && GetTickCount() - start < milliseconds) {
        Sleep(kSlice);
    }
    return !stop_;
}

void ReplayThread::repaintBoard() const {
    InvalidateRect(view_.handle(), nullptr, TRUE);
    UpdateWindow(view_.handle());
}

DWORD ReplayThread::run() {
    for (const CellPos& move : moves_) {
        if (stop_) {
            break;
        }
        int value = 0;
        {
            // Each lock is released before SetDlgItemTextW or a repaint sends to a window.
            auto lock = view_.lockGame();
            view_.game().highlightAt(move.column, move.row);
            value = view_.game().groupValue();
        }
        SetDlgItemTextW(mainWindow_, IDC_GROUP_VALUE, std::to_wstring(value).c_str());
        repaintBoard();
        if (!pause(500)) {
            break;
        }
        {
            auto lock = view_.lockGame();
            view_.game().removeGroup(move.column, move.row);
        }
        repaintBoard();
        if (!pause(100)) {
            break;
        }
        {
            auto lock = view_.lockGame();
            view_.game().collapse();
        }
        view_.showCounters();
        SetDlgItemTextW(mainWindow_, IDC_GROUP_VALUE, L"0");
        repaintBoard();
        // The result is not needed here: the loop's first check sees a stop.
        pause(500);
    }
    if (!stop_) {
        showGameOver();
    }
    view_.replayRunning = false;
    return 0;
}

void ReplayThread::showGameOver() {
    GameOverWindow dialog(*this);
    dialog.doModal();
    // Cleared once the dialog is gone, so requestStop no longer posts to a destroyed window.
    gameOver_ = nullptr;
}
