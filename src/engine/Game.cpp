/*
 * Keeps the player's position and its picture in step: each cell change is stamped onto
 * boardSurface_ with the picture chosen by selectPicture. A move is highlightAt, whose markGroup
 * fill lights the group and lists it in groupCells_, then removeGroup, which snapshots, scores and
 * empties it, then collapse, which lets blocks fall, closes up empty columns and runs the end
 * test. Undo and redo swap whole snapshots between history_ and redoable_ and repaint everything,
 * which also recounts the colours.
 */
#include "Game.h"

#include <algorithm>
#include <ctime>

#include "storage/AtomicFile.h"
#include "storage/SavedGame.h"

// A null clock falls back to the system clock; its reading is the first seed, and the records are
// read at once.
Game::Game(RecordFile recordFile, Clock clock)
    : boardSurface_(kColumns * kCellSize, kRows * kCellSize),
      recordFile_(std::move(recordFile)),
      clock_(clock ? std::move(clock) : Clock(systemClock)) {
    cellPictures_.fill(Raster(kCellSize, kCellSize));
    seed_ = clock_();
    records_ = recordFile_.read();
}

std::uint32_t Game::systemClock() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void Game::setCellPictures(std::array<Raster, kPictureCount> pictures) {
    cellPictures_ = std::move(pictures);
    // Marks and counts stay: a group highlighted now may be removed next.
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int value = state_.cell(c, r);
            // Only a marked coloured cell is lit, e.g. colour 3 marked takes picture 3 +
            // kHighlightOffset = 8; values outside 0..kColours draw as empty.
            const bool marked = markAt(c, r) != 0 && value > 0 && value <= kColours;
            selectPicture(value >= 0 && value <= kColours
                              ? (marked ? value + kHighlightOffset : value)
                              : kEmptyPicture);
            drawSelectedAt(c, r);
        }
    }
}

void Game::drawSelectedAt(int column, int row) {
    const Raster& cell = cellPictures_[selectedPicture_];
    boardSurface_.copyFrom(cell, 0, 0, kCellSize, kCellSize, column * kCellSize, row * kCellSize);
}

void Game::drawCell(int column, int row) {
    const int value = state_.cell(column, row);
    selectPicture(value >= 0 && value <= kColours ? value : kEmptyPicture);
    drawSelectedAt(column, row);
}

void Game::moveCellsDown(int column, int firstRow, int rowCount, int shift) {
    boardSurface_.moveBlock(column * kCellSize, firstRow * kCellSize, kCellSize,
                            rowCount * kCellSize, column * kCellSize,
                            (firstRow + shift) * kCellSize);
}

void Game::moveColumnsLeft(int firstColumn, int columnCount, int topRow, int shift) {
    boardSurface_.moveBlock(firstColumn * kCellSize, topRow * kCellSize, columnCount * kCellSize,
                            (kRows - topRow) * kCellSize, (firstColumn - shift) * kCellSize,
                            topRow * kCellSize);
}

std::int8_t Game::markGroup(int column, int row, FillMode mode) {
    std::int8_t& mark = markAt(column, row);
    // A cell already marked in this mode was visited by this fill; returning here keeps the
    // recursion from looping.
    if (mark == markOf(mode)) {
        return 0;
    }
    const std::int8_t colour = state_.cell(column, row);
    const int neighbours[4][2] = {
        {column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
    // The right edge is lastColumn, so columns left empty by a close-up never join a group.
    const bool exists[4] = {row != 0, row != kRows - 1, column != 0, column != state_.lastColumn};
    for (int i = 0; i < 4; ++i) {
        const auto [nc, nr] = neighbours[i];
        if (!exists[i] || nc >= kColumns || state_.cell(nc, nr) != colour) {
            continue;
        }
        // The end test needs only one same-coloured neighbour, and returns before marking
        // anything.
        if (mode == FillMode::kTest) {
            return 1;
        }
        // Marked before the visit, so the neighbour's pass does not come back here.
        mark = markOf(mode);
        markGroup(nc, nr, mode);
    }
    // A cell without a same-coloured neighbour keeps mark 0, so a lone block is never a group;
    // each marked cell is drawn and listed once, and the outer call returns the group's size.
    if (mark != 0) {
        drawSelectedAt(column, row);
        ++markedCount_;
        groupCells_.push_back(
            CellPos{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)});
    }
    return markedCount_;
}

bool Game::highlightAt(int column, int row) {
    if (!onBoard(column, row) || markAt(column, row) != 0) {
        return false;
    }
    bool changed = false;
    if (markedCount_ != 0) {
        unhighlight();
        changed = true;
    }
    groupCells_.clear();
    const int colour = state_.cell(column, row);
    if (colour > 0 && colour <= kColours) {
        // The lit picture is chosen before the fill because markGroup draws each cell as it marks
        // it.
        selectPicture(colour + kHighlightOffset);
        if (markGroup(column, row, FillMode::kMark) != 0) {
            changed = true;
        }
    }
    return changed;
}

void Game::unhighlight() {
    if (!groupCells_.empty()) {
        const CellPos first = groupCells_.front();
        // A group is one colour, so the first cell's value picks the normal picture for all of its
        // cells.
        selectPicture(state_.cell(first.column, first.row));
        for (const CellPos& cell : groupCells_) {
            markAt(cell.column, cell.row) = 0;
            drawSelectedAt(cell.column, cell.row);
        }
    }
    // Drawn normally again now, the cells are no longer anyone's to redraw.
    groupCells_.clear();
    markedCount_ = 0;
}

bool Game::removeGroup(int column, int row) {
    // Only a cell of the lit group can go, so highlightAt must come first.
    if (!onBoard(column, row) || markAt(column, row) == 0 || groupCells_.empty()) {
        return false;
    }
    // The snapshot precedes every change, so undo restores the group; a new move drops what redo
    // held.
    pushSnapshot();
    redoable_.clear();
    // E.g. 4 blocks add valueOf(4) = 4*(4-3)+4 = 8.
    state_.score = static_cast<std::int16_t>(state_.score + groupValue());
    resetTouched();
    selectPicture(kEmptyPicture);
    const CellPos first = groupCells_.front();
    const int colour = state_.cell(first.column, first.row);
    colourCount_[colour] = static_cast<std::int8_t>(colourCount_[colour] - groupCells_.size());
    for (const CellPos& cell : groupCells_) {
        markAt(cell.column, cell.row) = 0;
        state_.cell(cell.column, cell.row) = 0;
        noteRemoved(cell.column, cell.row);
        drawSelectedAt(cell.column, cell.row);
    }
    markedCount_ = 0;
    return true;
}

bool Game::collapse() {
    selectPicture(kEmptyPicture);
    // Columns are tested for emptiness only after their blocks have fallen.
    const int firstEmpty = letBlocksFall();
    if (firstEmpty < kColumns) {
        closeUpColumns(firstEmpty);
    }
    return noGroupLeft();
}

int Game::letBlocksFall() {
    // Within each touched column, blocks above the holes drop, runs of them moved as one
    // block of the picture.
    int firstEmpty = kColumns;
    for (int c = firstTouchedColumn_; c <= lastTouchedColumn_; ++c) {
        int shift = 1;
        int run = 0;
        const int top = state_.columnTop[c];
        // Rows are scanned upward from just above the deepest removed cell, itself the first hole,
        // hence shift 1; e.g. holes at rows 9 and 7 move row 8 down to 9 and row 6 down to 8.
        for (int r = lowestRemovedRow_[c] - 1; r >= top; --r) {
            if (state_.cell(c, r) != 0) {
                ++run;
                state_.cell(c, r + shift) = state_.cell(c, r);
            } else {
                // A hole ends a run of blocks, whose picture moves down as one block by the shift
                // they shared.
                if (run > 0) {
                    moveCellsDown(c, r + 1, run, shift);
                    run = 0;
                }
                ++shift;
            }
        }
        if (run > 0) {
            moveCellsDown(c, top, run, shift);
        }
        for (int r = top; r < top + shift; ++r) {
            state_.cell(c, r) = 0;
            drawSelectedAt(c, r);
        }
        state_.columnTop[c] = static_cast<std::int8_t>(top + shift);
        // Columns are visited left to right, so the first one found is the leftmost emptied, where
        // the close-up starts.
        if (state_.columnTop[c] == kRows && firstEmpty == kColumns) {
            firstEmpty = c;
        }
    }
    return firstEmpty;
}

void Game::closeUpColumns(int firstEmpty) {
    // The columns right of the first empty one move left over the empty ones, each unbroken
    // run of them as one block of the picture.
    int shift = 1;
    int run = 0;
    int dest = firstEmpty;
    int minTop = kRows;
    for (int c = firstEmpty + 1; c <= state_.lastColumn; ++c) {
        // Copying from the higher of the two tops also overwrites the destination's old blocks
        // above the source's top.
        const int t = std::min(state_.columnTop[c], state_.columnTop[c - shift]);
        minTop = std::min(minTop, t);
        // With blocks settled, a column is empty exactly when its bottom cell is; each empty
        // column adds one to the shift.
        if (state_.cell(c, kRows - 1) != 0) {
            for (int r = t; r < kRows; ++r) {
                state_.cell(c - shift, r) = state_.cell(c, r);
            }
            state_.columnTop[c - shift] = state_.columnTop[c];
            ++run;
        } else {
            if (run > 0) {
                // dest + shift is the run's first column, moved left by shift from minTop down;
                // dest then advances past the columns it filled.
                moveColumnsLeft(dest + shift, run, minTop, shift);
                dest += run;
                minTop = kRows;
                run = 0;
            }
            ++shift;
        }
    }
    if (run > 0) {
        moveColumnsLeft(dest + shift, run, minTop, shift);
    }
    // The last shift columns are vacated.
    for (int c = state_.lastColumn; c > state_.lastColumn - shift; --c) {
        for (int r = kRows - 1; r >= state_.columnTop[c]; --r) {
            state_.cell(c, r) = 0;
            drawSelectedAt(c, r);
        }
    }
    state_.lastColumn = static_cast<std::int8_t>(state_.lastColumn - shift);
}

void Game::undo() {
    if (history_.empty()) {
        return;
    }
    // The lit group is let go first so its marks do not carry over to the restored position.
    if (markedCount_ != 0) {
        unhighlight();
    }
    // redrawAll then rebuilds the picture and the counts that popSnapshot zeroed.
    redoable_.push_back(state_);
    popSnapshot();
    redrawAll();
}

bool Game::redo() {
    if (redoable_.empty()) {
        return false;
    }
    unhighlight();
    pushSnapshot();
    state_ = redoable_.back();
    redoable_.pop_back();
    clearColourCounts();
    redrawAll();
    return true;
}

// Counts are added to, so they must be zeroed first, as undo, redo, replacePosition and newGame
// do.
void Game::redrawAll() {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            drawCell(c, r);
            const int value = state_.cell(c, r);
            if (value >= 0 && value <= kColours) {
                ++colourCount_[value];
            }
            markAt(c, r) = 0;
        }
    }
}

void Game::replacePosition(const BoardSnapshot& position) {
    unhighlight();
    redoable_.clear();
    state_ = position;
    clearColourCounts();
    redrawAll();
}

void Game::newSeed() {
    // Repeats until the seed is one the record table does not hold yet.
    do {
        seed_ = seed_ + clock_() + static_cast<std::uint32_t>(random_.next());
    } while (records_.holdsSeed(seed_));
}

void Game::dealLayout() {
    random_.seed(seed_);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int draw = random_.next();
            state_.cell(c, r) =
                static_cast<std::int8_t>(draw == 32767 ? 5 : 1 + (5 * draw) / 32767);
        }
    }
}

void Game::newGame(bool keepLayout) {
    if (!keepLayout) {
        newSeed();
    }
    unhighlight();
    noRecord_ = false;
    state_.score = 0;
    state_.lastColumn = kColumns - 1;
    clearColourCounts();
    state_.columnTop.fill(0);
    dealLayout();
    redrawAll();
    // Emptying history and redo keeps undo from reaching the previous game.
    history_.clear();
    redoable_.clear();
}

bool Game::saveGame(const std::filesystem::path& path) const {
    SavedGame saved{state_, seed_};
    const auto bytes = saved.toBytes();
    return AtomicFile::write(path, bytes);
}

bool Game::loadGame(const std::filesystem::path& path) {
    // One byte more than a saved game, so that a longer file is seen and refused.
    const auto bytes = AtomicFile::read(path, SavedGame::kFileSize + 1);
    if (!bytes) {
        return false;
    }
    const auto saved = SavedGame::fromBytes(*bytes);
    if (!saved) {
        return false;
    }
    // replacePosition rebuilds the picture and counts; the history is cleared since it belongs to
    // the game before.
    replacePosition(saved->position);
    seed_ = saved->seed;
    history_.clear();
    return true;
}

int Game::insertResult() {
    // A game marked as not for the records is not inserted and yields 0.
    if (noRecord_) {
        return 0;
    }
    return records_.insertResult(state_.score, seed_);
}
