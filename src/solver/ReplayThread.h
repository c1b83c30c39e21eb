#pragma once

// Windows side of the computer player: compiled into the program, not into the core.
#include <windows.h>

#include <atomic>
#include <vector>

#include "engine/CellPos.h"

class BoardView;

// Plays the computer's best game on the board, slowly enough to follow: each group is
// highlighted with its value for 500 ms, shown gone for 100 ms, and the settled board
// for 500 ms. Then the game-over dialog, unless it was asked to stop.
//
// The game is changed here while the window's thread paints it, so every game operation
// holds the board view's game lock, and the lock is never held while a message goes to a
// window (the window's thread may be waiting for the lock to paint).
class ReplayThread {
  public:
    ReplayThread(BoardView& view, HWND mainWindow, std::vector<CellPos> moves);

    // The thread's procedure. Clears the view's replayRunning as its last act.
    DWORD run();

    // From the window's thread: stop between two steps, and close the game-over dialog if
    // it shows. Call again while the thread runs: the dialog may not have been open yet.
    void requestStop();
    bool stopRequested() const { return stop_; }

  private:
    class GameOverWindow;

    // Waits, returning early when a stop is asked for; false then.
    bool pause(DWORD milliseconds) const;
    void repaintBoard() const;
    void showGameOver();

    BoardView& view_;
    HWND mainWindow_;
    std::vector<CellPos> moves_;
    std::atomic<bool> stop_{false};
    std::atomic<HWND> gameOver_{nullptr};
};
