#pragma once

#include <atomic>

#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

// The unattended window that also lets another thread see how far the run is: the
// attempts shown so far and the best score the score counter shows.
class ProgressWindow : public UnattendedWindow {
  public:
    using UnattendedWindow::UnattendedWindow;

    void setProgress(int position) override {
        UnattendedWindow::setProgress(position);
        attemptsDone_ = position / SolverRun::kProgressPerAttempt;
    }
    void showScore(int score) override {
        UnattendedWindow::showScore(score);
        bestScore_ = score;
    }

    int attemptsDone() const { return attemptsDone_; }
    int bestScore() const { return bestScore_; }

  private:
    std::atomic<int> attemptsDone_ = 0;
    std::atomic<int> bestScore_ = 0;
};
