// The computer player's controls: the check box IDC_COMPUTER that starts or stops the
// search, the replay button IDC_REPLAY, and the end of both workers when the window closes.
#include "MainDialog.h"

#include <memory>
#include <string>

#include "ReplayThread.h"
#include "SolverThread.h"
#include "framework/ColouredMessageBox.h"
#include "resource.h"

namespace {
// Closing the window waits this long for a search to notice its unchecked box: it looks
// once per move, and a move at smartness 4 may take a while. A search that is still
// thinking then ends with the process; it holds nothing of the window but handles.
constexpr DWORD kSearchStopWaitMs = 3000;
// A worker that has done its work and only has to return.
constexpr DWORD kWorkerEndWaitMs = 1000;
// The computer's score as the replay question quotes it.
constexpr int kScoreTextLength = 5;
}  // namespace

bool MainDialog::interruptReplay() {
    if (!boardView_.replayRunning) {
        return true;
    }
    // The replay ends at its next check and clears replayRunning itself.
    stopReplay_ = true;
    return false;
}

bool MainDialog::stopComputer() {
    if (workerThread_.isRunning()) {
        // A running search ends itself at its next move; a replay ignores the box.
        computerCheckBox_.setChecked(false);
        return false;
    }
    SetDlgItemTextW(handle(), IDC_COMPUTER_SCORE, L"0");
    replayButton_.show(SW_HIDE);
    return true;
}

void MainDialog::onComputer() {
    // The box has toggled already: unchecked, it was a stop request for the running search.
    if (!computerCheckBox_.isChecked()) {
        return;
    }
    if (!stopComputer()) {
        return;
    }
    progressDisplay_.setPosition(0);
    progressDisplay_.setPicture(IDB_PROGRESS_BASE + smartnessSlider_.level(), true);
    progressDisplay_.show(SW_SHOW);
    smartnessSlider_.show(SW_HIDE);
    {
        auto lock = boardView_.lockGame();
        startBoard_ = boardView_.game().state();
    }
    auto solver = std::make_shared<SolverThread>(handle(), startBoard_);
    workerIsReplay_ = false;
    if (!workerThread_.start([solver] { return solver->run(); }, THREAD_PRIORITY_BELOW_NORMAL)) {
        progressDisplay_.show(SW_HIDE);
        smartnessSlider_.show(SW_SHOW);
        computerCheckBox_.setChecked(false);
    }
}

LRESULT MainDialog::onComputerFinished(const Message& message) {
    computerMoves_ = *reinterpret_cast<const std::vector<CellPos>*>(message.lParam);
    return 0;
}

void MainDialog::onReplay() {
    if (!interruptReplay()) {
        return;
    }
    // A finished search shows the button just before it returns, and a finished replay
    // clears replayRunning just before it does: let either end. A search in the middle of
    // its run (the button is hidden then) refuses the replay.
    if (!workerThread_.waitPumping(kWorkerEndWaitMs)) {
        return;
    }
    wchar_t score[kScoreTextLength + 1] = {};
    GetDlgItemTextW(handle(), IDC_COMPUTER_SCORE, score, kScoreTextLength + 1);
    const std::wstring question = std::wstring(L"Вы хотите посмотреть, как компьютер\nнабрал ") +
                                  score + L" очков?\n" + L"Имейте в виду, что после этого\n" +
                                  L"Ваш результат не сможет попасть\n" + L"в список лучших!..";
    if (ColouredMessageBox::show(handle(), question, L"Внимание!", MB_OKCANCEL) == IDCANCEL) {
        return;
    }
    {
        auto lock = boardView_.lockGame();
        Game& game = boardView_.game();
        game.setNoRecord(true);
        game.replacePosition(startBoard_);
    }
    redrawBoard();
    stopReplay_ = false;
    boardView_.replayRunning = true;
    auto replay = std::make_shared<ReplayThread>(boardView_, handle(), computerMoves_, stopReplay_);
    workerIsReplay_ = true;
    if (!workerThread_.start([replay] { return replay->run(); }, THREAD_PRIORITY_NORMAL)) {
        boardView_.replayRunning = false;
    }
}

LRESULT MainDialog::onDestroy(const Message& message) {
    // However the window goes, the replay may not outlive the board it plays on. A search
    // uses only window handles: once they are gone its next look at the box stops it.
    if (workerIsReplay_) {
        stopWorkers();
    }
    return defaultProcedure(message);
}

void MainDialog::stopWorkers() {
    if (!workerThread_.isRunning()) {
        return;
    }
    computerCheckBox_.setChecked(false);
    stopReplay_ = true;
    // The replay uses the board view: it must be over before the window goes. It stops
    // within a few milliseconds, and its game-over dialog closes itself on the request.
    workerThread_.waitPumping(workerIsReplay_ ? INFINITE : kSearchStopWaitMs);
}
