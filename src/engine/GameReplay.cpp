#include "GameReplay.h"

#include "Game.h"

GameReplay::GameReplay(Game& game, GameLock lock, std::vector<CellPos> moves)
    : game_(game), lock_(std::move(lock)), moves_(std::move(moves)) {}

std::unique_lock<std::mutex> GameReplay::lockGame() const {
    return lock_ ? lock_() : std::unique_lock<std::mutex>();
}

bool GameReplay::play(Stage& stage) {
    for (const CellPos& move : moves_) {
        if (stage.stopRequested()) {
            return false;
        }
        int value = 0;
        {
            auto lock = lockGame();
            game_.highlightAt(move.column, move.row);
            value = game_.groupValue();
        }
        stage.showHighlight(value);
        // Stopped here, the group only stays lit: nothing of the position has changed.
        if (!stage.pause(kHighlightMs)) {
            return false;
        }
        {
            auto lock = lockGame();
            game_.removeGroup(move.column, move.row);
        }
        stage.showRemoval();
        // A stop now still lets the blocks fall before the replay ends.
        const bool stopped = !stage.pause(kRemovalMs);
        {
            auto lock = lockGame();
            game_.collapse();
        }
        stage.showFall();
        if (stopped || !stage.pause(kSettledMs)) {
            return false;
        }
    }
    return true;
}
