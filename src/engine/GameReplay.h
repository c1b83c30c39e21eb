#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "CellPos.h"

class Game;

// The steps of watching the computer's game on the player's Game: each group highlighted
// with its value, shown gone, then the blocks fall. The stage that shows the steps also
// sets the pace, and may ask for a stop at any pause. A stop never leaves a removed group
// without its fall: the game must stay at a position that play can reach, or the counters,
// the computer and a saved game would all work on blocks hanging in the air.
class GameReplay {
  public:
    // What the window does between the steps. Called without the game's lock.
    class Stage {
      public:
        virtual ~Stage() = default;
        virtual bool stopRequested() const = 0;
        // Waits; false when a stop was asked for meanwhile.
        virtual bool pause(int milliseconds) = 0;
        virtual void showHighlight(int value) = 0;
        virtual void showRemoval() = 0;
        virtual void showFall() = 0;
    };
    // Taken around every use of the Game (the window's thread paints it meanwhile).
    using GameLock = std::function<std::unique_lock<std::mutex>()>;

    static constexpr int kHighlightMs = 500;
    static constexpr int kRemovalMs = 100;
    static constexpr int kSettledMs = 500;

    GameReplay(Game& game, GameLock lock, std::vector<CellPos> moves);

    // True when every move was played, false when a stop ended the replay early.
    bool play(Stage& stage);

  private:
    std::unique_lock<std::mutex> lockGame() const;

    Game& game_;
    GameLock lock_;
    std::vector<CellPos> moves_;
};
