#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "CellPos.h"
#include "storage/BoardSnapshot.h"

// The board as the game and the computer player share it: the position, the per-colour
// counts, the marks of the last fill, the undo history and what a removal leaves for the
// collapse that follows it.
class Board {
  public:
    // What a fill does with the group it walks. A cell's mark holds the mode of the last
    // fill that marked it, 0 when none did.
    enum class FillMode : std::int8_t {
        // Marks and counts the group: the highlight under the pointer, the search's scans.
        kMark = 1,
        // The end-of-game test: the game stops at the first neighbour of the same colour,
        // the search board marks and counts the whole group.
        kTest = 2,
        // Counts and empties the group: the search board's removal.
        kRemove = 3,
    };
    static std::int8_t markOf(FillMode mode) { return static_cast<std::int8_t>(mode); }

    Board() = default;
    Board(const Board&) = default;
    Board& operator=(const Board&) = default;
    virtual ~Board() = default;

    virtual bool removeGroup(int column, int row) = 0;
    // Returns true when no group is left (the game's board) or always (the search board).
    virtual bool collapse() = 0;
    virtual std::int8_t markGroup(int column, int row, FillMode mode) = 0;

    int groupValue() const { return valueOf(markedCount_); }
    bool noGroupLeft();
    void popSnapshot();
    void pushSnapshot() { history_.push_back(state_); }
    void clearColourCounts() { colourCount_.fill(0); }
    void recountColours();
    void clearMarks();

    // n blocks are worth n(n - 3) + 4, and nothing when there are none.
    static int valueOf(int n) { return n == 0 ? 0 : n * (n - 3) + 4; }

    const BoardSnapshot& state() const { return state_; }
    std::int8_t cell(int column, int row) const { return state_.cell(column, row); }
    std::int16_t score() const { return state_.score; }
    int lastColumn() const { return state_.lastColumn; }
    std::int8_t colourCount(int colour) const { return colourCount_[colour]; }
    std::int8_t markedCount() const { return markedCount_; }
    std::int8_t mark(int column, int row) const {
        return marks_[BoardSnapshot::index(column, row)];
    }
    const std::deque<BoardSnapshot>& history() const { return history_; }
    const std::vector<CellPos>& groupCells() const { return groupCells_; }
    int firstTouchedColumn() const { return firstTouchedColumn_; }
    int lastTouchedColumn() const { return lastTouchedColumn_; }
    int lowestRemovedRow(int column) const { return lowestRemovedRow_[column]; }

    // Replaces the position only; history, marks and counts are the caller's business.
    void setState(const BoardSnapshot& state) { state_ = state; }

  protected:
    std::int8_t& markAt(int column, int row) { return marks_[BoardSnapshot::index(column, row)]; }
    void resetTouched() {
        firstTouchedColumn_ = kColumns - 1;
        lastTouchedColumn_ = 0;
        lowestRemovedRow_.fill(0);
    }
    void noteRemoved(int column, int row);

    BoardSnapshot state_{};
    std::array<std::int8_t, kColours + 1> colourCount_{};
    std::int8_t markedCount_ = 0;
    std::deque<BoardSnapshot> history_;
    std::vector<CellPos> groupCells_;
    std::array<std::int8_t, kCellCount> marks_{};
    std::int8_t firstTouchedColumn_ = 0;
    std::int8_t lastTouchedColumn_ = 0;
    std::array<std::int8_t, kColumns> lowestRemovedRow_{};
};
