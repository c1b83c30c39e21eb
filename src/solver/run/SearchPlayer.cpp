/*
 * Keeps an untouched start board that each restart copies onto the working board, which is then
 * searched and played on.
 */
#include "SearchPlayer.h"

SearchPlayer::SearchPlayer(const BoardSnapshot& start) : working_(), search_(working_) {
    start_.setState(start);
    working_ = start_;
}

void SearchPlayer::restart(int excludedColour) {
    working_ = start_;
    working_.setExcludedColour(excludedColour);
}

CellPos SearchPlayer::chooseMove(int smartness, int margin) {
    return search_.chooseMove(smartness, 0, kColumns - 1, margin);
}

void SearchPlayer::play(CellPos move) {
    working_.removeGroup(move.column, move.row);
    working_.collapse();
}
