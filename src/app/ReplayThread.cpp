#include "ReplayThread.h"

#include <string>

#include "BoardView.h"
#include "resource.h"
#include "ui/GameOverDialog.h"

// The game-over dialog at the end of a replay. It lives on the replay's thread, so it
// watches the stop request itself: a new game or closing the main window must not wait
// for the user to close it.
class ReplayThread::GameOverWindow : public GameOverDialog {
  public:
    explicit GameOverWindow(const std::atomic<bool>& stopRequest) : stop_(stopRequest) {}

    bool dispatch(const Message& message, LRESULT& result) override {
        if (message.id == WM_TIMER && message.wParam == kStopTimer) {
            if (stop_) {
                endDialog(IDCANCEL);
            }
            result = 0;
            return true;
        }
        return GameOverDialog::dispatch(message, result);
    }

  protected:
    bool onInitDialog() override {
        const bool focus = GameOverDialog::onInitDialog();
        SetTimer(handle(), kStopTimer, kStopPollMs, nullptr);
        if (stop_) {
            endDialog(IDCANCEL);
        }
        return focus;
    }

  private:
    static constexpr UINT_PTR kStopTimer = 1;
    static constexpr UINT kStopPollMs = 50;

    const std::atomic<bool>& stop_;
};

ReplayThread::ReplayThread(BoardView& view, HWND mainWindow, std::vector<CellPos> moves,
                           const std::atomic<bool>& stopRequest)
    : view_(view), mainWindow_(mainWindow), moves_(std::move(moves)), stop_(stopRequest) {}

bool ReplayThread::pause(DWORD milliseconds) const {
    // In slices, so that closing the window does not wait out a whole pause.
    constexpr DWORD kSlice = 10;
    const DWORD start = GetTickCount();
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
        pause(500);
    }
    if (!stop_) {
        GameOverWindow(stop_).doModal();
    }
    view_.replayRunning = false;
    return 0;
}
