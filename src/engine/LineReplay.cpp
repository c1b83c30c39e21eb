/*
 * Plays a line of moves on a copy of a game, recording each move's cell, colour, group size, value
 * and the score after it, and stops at the first move off the board or one that removes no group.
 */
#include "LineReplay.h"

LineReplay LineReplay::play(const Game& start, std::span<const CellPos> line) {
    Game game = start;
    LineReplay replay;
    replay.score = game.score();
    replay.allMovesPlayed = true;
    for (const CellPos& cell : line) {
        const bool onBoard =
            cell.column >= 0 && cell.column < kColumns && cell.row >= 0 && cell.row < kRows;
        if (!onBoard) {
            replay.allMovesPlayed = false;
            break;
        }
        game.unhighlight();
        // Unlighting first matters because highlightAt refuses a cell still marked from the
        // previous move.
        game.highlightAt(cell.column, cell.row);
        ReplayedMove move{cell, game.cell(cell.column, cell.row), game.markedCount(),
                          game.groupValue(), 0};
        if (!game.removeGroup(cell.column, cell.row)) {
            replay.allMovesPlayed = false;
            break;
        }
        game.collapse();
        move.score = game.score();
        replay.moves.push_back(move);
    }
    replay.score = game.score();
    replay.gameOver = game.noGroupLeft();
    return replay;
}
