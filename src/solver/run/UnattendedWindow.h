#pragma once

#include "SolverWindow.h"

// The window as a run sees it when nobody interrupts: the box stays checked, the track bar
// stays where it was, and the progress and the score are only remembered. Used where the
// computer plays without the program's window: the analysis tool, tests, benchmarks.
class UnattendedWindow : public SolverWindow {
  public:
    explicit UnattendedWindow(int smartness) : smartness_(smartness) {}

    bool stopRequested() override { return false; }
    int smartness() override { return smartness_; }
    void stepProgress() override { ++progress_; }
    void setProgress(int position) override { progress_ = position; }
    unsigned shownScore() override { return shown_; }
    void showScore(int score) override { shown_ = static_cast<unsigned>(score); }

    int progress() const { return progress_; }
    unsigned shown() const { return shown_; }

  private:
    int smartness_;
    int progress_ = 0;
    unsigned shown_ = 0;
};
