#include "SearchBoard.h"

#include <algorithm>
#include <array>

bool SearchBoard::removeGroup(int column, int row) {
    resetTouched();
    markedCount_ = 0;
    markGroup(column, row, FillMode::kRemove);
    state_.score = static_cast<std::int16_t>(state_.score + groupValue());
    markedCount_ = 0;
    return true;
}

namespace {

// The neighbour of (column, row) in `direction` (0 up, 1 down, 2 left, 3 right, the fill's
// order); false when there is none on the board's columns in use.
bool neighbourOf(const BoardSnapshot& state, int column, int row, int direction, int& nc, int& nr) {
    nc = column;
    nr = row;
    switch (direction) {
        case 0:
            nr = row - 1;
            return row > 0;
        case 1:
            nr = row + 1;
            return row < kRows - 1;
        case 2:
            nc = column - 1;
            return column > 0;
        default:
            nc = column + 1;
            return column != state.lastColumn && column + 1 < kColumns;
    }
}

}  // namespace

std::int8_t SearchBoard::markGroup(int column, int row, FillMode mode) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
        return 0;
    }
    // The fill keeps its own stack of visits instead of recursing, so that a group of
    // 300 blocks cannot exhaust a worker thread's stack. Each frame remembers which of the
    // four neighbours it looks at next, so the visiting order, and with it every mark and
    // count, is that of the plain recursive fill.
    struct Frame {
        std::int8_t column;
        std::int8_t row;
        std::int8_t colour;
        std::int8_t next;
    };
    std::array<Frame, kCellCount + 1> stack;
    int depth = 0;
    const std::int8_t mark = markOf(mode);

    // Arriving at a cell: a cell marked by this fill already, or an empty one, is not
    // visited.
    auto enter = [&](int c, int r) {
        const std::int8_t colour = state_.cell(c, r);
        if (markAt(c, r) == mark || colour == 0) {
            return;
        }
        stack[depth++] = Frame{static_cast<std::int8_t>(c), static_cast<std::int8_t>(r), colour, 0};
    };
    // Leaving a cell once its neighbours are done: counted if marked, emptied by a removal.
    auto leave = [&](int c, int r) {
        if (markAt(c, r) == mark) {
            ++markedCount_;
        }
        if (mode == FillMode::kRemove) {
            markAt(c, r) = 0;
            state_.cell(c, r) = 0;
            noteRemoved(c, r);
        }
    };

    enter(column, row);
    if (depth == 0) {
        return 0;
    }
    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        if (frame.next == 4) {
            leave(frame.column, frame.row);
            --depth;
            continue;
        }
        // A neighbour of the same colour: the cell is marked before the neighbour is
        // entered, so that the neighbour's own visit does not come back.
        int nc = 0;
        int nr = 0;
        if (neighbourOf(state_, frame.column, frame.row, frame.next++, nc, nr) &&
            state_.cell(nc, nr) == frame.colour) {
            markAt(frame.column, frame.row) = mark;
            enter(nc, nr);
        }
    }
    return markedCount_;
}

bool SearchBoard::collapse() {
    if (lastTouchedColumn_ < firstTouchedColumn_) {
        return true;
    }
    int firstEmpty = kColumns;
    for (int c = firstTouchedColumn_; c <= lastTouchedColumn_; ++c) {
        const int top = std::clamp<int>(state_.columnTop[c], 0, kRows);
        int shift = 1;
        for (int r = lowestRemovedRow_[c] - 1; r >= top; --r) {
            if (state_.cell(c, r) != 0) {
                state_.cell(c, r + shift) = state_.cell(c, r);
            } else {
                ++shift;
            }
        }
        for (int r = top; r < top + shift && r < kRows; ++r) {
            state_.cell(c, r) = 0;
        }
        state_.columnTop[c] = static_cast<std::int8_t>(std::min(top + shift, kRows));
        if (state_.columnTop[c] == kRows && firstEmpty == kColumns) {
            firstEmpty = c;
        }
    }
    if (firstEmpty == kColumns) {
        return true;
    }
    int gap = 1;
    for (int c = firstEmpty + 1; c <= state_.lastColumn; ++c) {
        if (state_.cell(c, kRows - 1) == 0) {
            ++gap;
            continue;
        }
        const int top =
            std::clamp<int>(std::min(state_.columnTop[c], state_.columnTop[c - gap]), 0, kRows);
        for (int r = top; r < kRows; ++r) {
            state_.cell(c - gap, r) = state_.cell(c, r);
        }
        state_.columnTop[c - gap] = state_.columnTop[c];
    }
    for (int c = state_.lastColumn; c > state_.lastColumn - gap && c >= 0; --c) {
        for (int r = kRows - 1; r >= std::max<int>(state_.columnTop[c], 0); --r) {
            state_.cell(c, r) = 0;
        }
    }
    state_.lastColumn = static_cast<std::int8_t>(state_.lastColumn - gap);
    return true;
}
