#include "ReplayThread.h"

#include <string>

#include "BoardView.h"
#include "engine/GameReplay.h"
#include "resource.h"
#include "ui/GameOverDialog.h"

// The game-over dialog at the end of a replay. It lives on the replay's thread but is
// owned by the main window, modal to it like any of its dialogs. It watches the stop
// request itself: closing the main window must not wait for the user to close it.
class ReplayThread::GameOverWindow : public GameOverDialog {
  public:
    GameOverWindow(const std::atomic<bool>& stopRequest, HWND mainWindow)
        : GameOverDialog(mainWindow), stop_(stopRequest) {}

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

// The replay's steps shown on the board and the main window's counters, paced by the
// clock and stopped by the window's request.
class ReplayThread::BoardStage : public GameReplay::Stage {
  public:
    BoardStage(BoardView& view, HWND mainWindow, const std::atomic<bool>& stopRequest)
        : view_(view), mainWindow_(mainWindow), stop_(stopRequest) {}

    bool stopRequested() const override { return stop_; }

    bool pause(int milliseconds) override {
        // In slices, so that closing the window does not wait out a whole pause.
        constexpr DWORD kSlice = 10;
        const DWORD start = GetTickCount();
        while (!stop_ && GetTickCount() - start < static_cast<DWORD>(milliseconds)) {
            Sleep(kSlice);
        }
        return !stop_;
    }

    void showHighlight(int value) override {
        SetDlgItemTextW(mainWindow_, IDC_GROUP_VALUE, std::to_wstring(value).c_str());
        repaintBoard();
    }

    void showRemoval() override { repaintBoard(); }

    void showFall() override {
        view_.showCounters();
        SetDlgItemTextW(mainWindow_, IDC_GROUP_VALUE, L"0");
        repaintBoard();
    }

  private:
    void repaintBoard() const {
        InvalidateRect(view_.handle(), nullptr, TRUE);
        UpdateWindow(view_.handle());
    }

    BoardView& view_;
    HWND mainWindow_;
    const std::atomic<bool>& stop_;
};

DWORD ReplayThread::run() {
    BoardStage stage(view_, mainWindow_, stop_);
    GameReplay replay(
        view_.game(), [this] { return view_.lockGame(); }, std::move(moves_));
    if (replay.play(stage) && !stop_) {
        GameOverWindow(stop_, mainWindow_).doModal();
    }
    view_.replayRunning = false;
    return 0;
}
