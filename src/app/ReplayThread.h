#pragma once

// Windows side of the computer player: compiled into the program, not into the core.
#include <windows.h>

#include <atomic>
#include <vector>

#include "engine/CellPos.h"

class BoardView;

// Plays the computer's best game on the board (GameReplay's steps, shown as they happen),
// then the game-over dialog, unless it was asked to stop. The dialog is owned by the main
// window, which it keeps disabled while it shows: a click on the main window brings the
// dialog forward instead of burying it. The replay counts as running until it closes.
//
// The game is changed here while the window's thread paints it, so every game operation
// holds the board view's game lock, and the lock is never held while a message goes to a
// window (the window's thread may be waiting for the lock to paint).
class ReplayThread {
  public:
    // stopRequest is the window's request to stop (stopReplay), read between the steps and
    // while the game-over dialog shows, which it then closes.
    ReplayThread(BoardView& view, HWND mainWindow, std::vector<CellPos> moves,
                 const std::atomic<bool>& stopRequest);

    // The thread's procedure. Clears the view's replayRunning as its last act.
    DWORD run();

  private:
    class GameOverWindow;
    class BoardStage;

    BoardView& view_;
    HWND mainWindow_;
    std::vector<CellPos> moves_;
    const std::atomic<bool>& stop_;
};
