#pragma once

#include <span>
#include <vector>

#include "CellPos.h"
#include "Game.h"

// One move of a line as the game played it.
struct ReplayedMove {
    CellPos cell;
    int colour = 0;
    int blocks = 0;
    int value = 0;
    // The game's score after the move.
    int score = 0;
};

// A line of moves played on the game itself, with the program's own rules, so that what a
// search claims for a line is what a player following it would get.
struct LineReplay {
    std::vector<ReplayedMove> moves;
    int score = 0;
    // Every move removed a group; otherwise `moves` ends before the first one that did not.
    bool allMovesPlayed = false;
    // No group is left after the last move.
    bool gameOver = false;

    static LineReplay play(const Game& start, std::span<const CellPos> line);
};
