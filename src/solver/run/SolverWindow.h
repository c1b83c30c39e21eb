#pragma once

// What the computer's run needs from the main window: its stop request, the smartness,
// the progress indicator and the computer's score counter. The Windows side answers
// these with synchronous messages to its controls.
class SolverWindow {
  public:
    virtual ~SolverWindow() = default;

    // The "Компьютер" box has been unchecked.
    virtual bool stopRequested() = 0;
    // The track bar's position, read before every move.
    virtual int smartness() = 0;
    virtual void stepProgress() = 0;
    virtual void setProgress(int position) = 0;
    // The number the computer's score counter shows, read back as an unsigned number.
    virtual unsigned shownScore() = 0;
    virtual void showScore(int score) = 0;
};
