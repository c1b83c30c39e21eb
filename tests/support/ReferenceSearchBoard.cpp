/*
 * A plain recursive version of group marking, removal and collapse. removeGroup resets the
 * touched-column range and the lowest removed row of each column. markGroup in kRemove mode then
 * clears the group and records where it was. collapse reads that record to drop blocks down in the
 * touched columns, then shifts later columns left over emptied ones. It must follow the
 * removeGroup whose record it uses.
 */
#include "ReferenceSearchBoard.h"

#include <algorithm>

bool ReferenceSearchBoard::removeGroup(int column, int row) {
    // The range starts empty, with first 19 above last 0, so a removal that clears nothing leaves
    // collapse with nothing to do.
    firstTouchedColumn_ = 19;
    lastTouchedColumn_ = 0;
    lowestRemovedRow_.fill(0);
    markedCount_ = 0;
    markGroup(column, row, FillMode::kRemove);
    // The score is raised while markedCount_ still holds the count from the fill, and the count is
    // cleared afterwards.
    state_.score = static_cast<std::int16_t>(state_.score + groupValue());
    markedCount_ = 0;
    return true;
}

std::int8_t ReferenceSearchBoard::markGroup(int column, int row, FillMode mode) {
    const std::int8_t colour = state_.cell(column, row);
    // A cell that is empty or already marked in this mode ends the recursion, which keeps the fill
    // from bouncing between neighbours.
    if (markAt(column, row) == markOf(mode) || colour == 0) {
        return 0;
    }
    // A cell is marked only when a neighbour has its colour, so a lone block is never marked or
    // counted. In kRemove mode it is still cleared below.
    if (row > 0 && state_.cell(column, row - 1) == colour) {
        markAt(column, row) = markOf(mode);
        markGroup(column, row - 1, mode);
    }
    if (row < 14 && state_.cell(column, row + 1) == colour) {
        markAt(column, row) = markOf(mode);
        markGroup(column, row + 1, mode);
    }
    if (column > 0 && state_.cell(column - 1, row) == colour) {
        markAt(column, row) = markOf(mode);
        markGroup(column - 1, row, mode);
    }
    // The right neighbour is checked only while column is not lastColumn.
    if (column != state_.lastColumn && state_.cell(column + 1, row) == colour) {
        markAt(column, row) = markOf(mode);
        markGroup(column + 1, row, mode);
    }
    // Each cell is counted once, after all its neighbours, so the value returned is the running
    // count of the whole fill so far.
    if (markAt(column, row) == markOf(mode)) {
        ++markedCount_;
    }
    // Removal clears the cell and its mark as the recursion unwinds, and widens the touched range.
    // For example, cells removed in column 3 at row 14 and in column 4 at rows 11 and 12 give
    // first 3, last 4, and lowest rows 14 and 12.
    if (mode == FillMode::kRemove) {
        markAt(column, row) = 0;
        state_.cell(column, row) = 0;
        firstTouchedColumn_ = static_cast<std::int8_t>(std::min<int>(firstTouchedColumn_, column));
        lastTouchedColumn_ = static_cast<std::int8_t>(std::max<int>(lastTouchedColumn_, column));
        lowestRemovedRow_[column] =
            static_cast<std::int8_t>(std::max<int>(lowestRemovedRow_[column], row));
    }
    return markedCount_;
}

bool ReferenceSearchBoard::collapse() {
    // Nothing has been removed since the reset, because first is still above last.
    if (lastTouchedColumn_ < firstTouchedColumn_) {
        return true;
    }
    int firstEmptied = 20;
    for (int c = firstTouchedColumn_; c <= lastTouchedColumn_; ++c) {
        // shift starts at 1 for the lowest removed cell and grows at each further empty cell, so
        // each block falls by the number of gaps below it. For example, blocks at rows 10 and 12,
        // with 11 and 13 removed, fall to rows 12 and 13.
        int shift = 1;
        for (int r = lowestRemovedRow_[c] - 1; r >= state_.columnTop[c]; --r) {
            state_.cell(c, r + shift) = state_.cell(c, r);
            if (state_.cell(c, r) == 0) {
                ++shift;
            }
        }
        // The top shift cells of the old column are now gaps or duplicates, and are cleared.
        for (int r = state_.columnTop[c]; r <= state_.columnTop[c] + shift - 1; ++r) {
            state_.cell(c, r) = 0;
        }
        state_.columnTop[c] = static_cast<std::int8_t>(state_.columnTop[c] + shift);
        // A top of 15 means the column is empty. Only the first such column is kept, because the
        // shift left starts there.
        if (state_.columnTop[c] == 15 && firstEmptied == 20) {
            firstEmptied = c;
        }
    }
    if (firstEmptied == 20) {
        return true;
    }
    int gap = 1;
    // Later columns move left by gap, the number of empty columns seen so far. A column counts as
    // empty when its bottom cell, row 14, is empty.
    for (int i = firstEmptied + 1; i <= state_.lastColumn; ++i) {
        if (state_.cell(i, 14) == 0) {
            ++gap;
        } else {
            // Rows are copied from the higher of the two tops, so blocks left in the overwritten
            // column above the new top are cleared too.
            const int top = std::min(state_.columnTop[i], state_.columnTop[i - gap]);
            for (int r = 14; r >= top; --r) {
                state_.cell(i - gap, r) = state_.cell(i, r);
            }
            state_.columnTop[i - gap] = state_.columnTop[i];
        }
    }
    // The last gap columns now hold stale copies, so their cells are emptied.
    for (int c = state_.lastColumn; c > state_.lastColumn - gap; --c) {
        for (int r = state_.columnTop[c]; r <= 14; ++r) {
            state_.cell(c, r) = 0;
        }
    }
    state_.lastColumn = static_cast<std::int8_t>(state_.lastColumn - gap);
    return true;
}
