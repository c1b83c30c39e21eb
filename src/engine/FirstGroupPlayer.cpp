/*
 * Deals a seeded layout into a Game with no record file and a clock fixed at zero, then plays
 * moves by taking the first cell that has a neighbour of its colour.
 */
#include "FirstGroupPlayer.h"

namespace {

bool hasNeighbourOfItsColour(const Game& game, int c, int r) {
    const int colour = game.cell(c, r);
    return (r > 0 && game.cell(c, r - 1) == colour) ||
           (r < kRows - 1 && game.cell(c, r + 1) == colour) ||
           (c > 0 && game.cell(c - 1, r) == colour) ||
           (c < game.lastColumn() && game.cell(c + 1, r) == colour);
}

}  // namespace

Game FirstGroupPlayer::deal(std::uint32_t seed, unsigned long long moves) {
    Game game(RecordFile{}, [] { return 0u; });
    game.setSeed(seed);
    game.newGame(true);
    for (unsigned long long i = 0; i < moves && playMove(game); ++i) {
    }
    return game;
}

bool FirstGroupPlayer::playMove(Game& game) {
    for (int c = 0; c <= game.lastColumn(); ++c) {
        // Each column is climbed from the bottom and left at its first empty cell, since collapsed
        // blocks leave no gaps below.
        for (int r = kRows - 1; r >= 0 && game.cell(c, r) != 0; --r) {
            if (hasNeighbourOfItsColour(game, c, r)) {
                game.highlightAt(c, r);
                game.removeGroup(c, r);
                return !game.collapse();
            }
        }
    }
    return false;
}
