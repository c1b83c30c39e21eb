/*
 * Holds the board operations both boards share: the end-of-game scan, undo snapshots, colour
 * recounts, clearing marks and noting what a removal touched.
 */
#include "Board.h"

#include <algorithm>

bool Board::noGroupLeft() {
    if (state_.lastColumn < 0) {
        return true;
    }
    // Every pair of neighbours holds one cell whose column + row is even, so testing
    // those cells alone finds any group.
    for (int c = 0; c <= state_.lastColumn; ++c) {
        // The start row alternates with the column and the loop steps by two, testing one parity
        // of column + row from the bottom up to columnTop.
        for (int r = kRows - 1 - c % 2; r >= state_.columnTop[c]; r -= 2) {
            if (state_.cell(c, r) != 0 && markGroup(c, r, FillMode::kTest) != 0) {
                return false;
            }
        }
    }
    return true;
}

void Board::popSnapshot() {
    if (history_.empty()) {
        return;
    }
    // Counts are zeroed, not recounted; Game::undo rebuilds them through redrawAll.
    clearColourCounts();
    state_ = history_.back();
    history_.pop_back();
}

void Board::recountColours() {
    clearColourCounts();
    for (std::int8_t value : state_.cells) {
        if (value >= 0 && value <= kColours) {
            ++colourCount_[value];
        }
    }
}

void Board::clearMarks() {
    for (int c = 0; c <= state_.lastColumn; ++c) {
        for (int r = kRows - 1; r >= state_.columnTop[c] && r >= 0; --r) {
            markAt(c, r) = 0;
        }
    }
}

void Board::noteRemoved(int column, int row) {
    firstTouchedColumn_ = static_cast<std::int8_t>(std::min<int>(firstTouchedColumn_, column));
    lastTouchedColumn_ = static_cast<std::int8_t>(std::max<int>(lastTouchedColumn_, column));
    // Keeps the deepest removed row per column, so the fall starts just above it.
    lowestRemovedRow_[column] =
        static_cast<std::int8_t>(std::max<int>(lowestRemovedRow_[column], row));
}
