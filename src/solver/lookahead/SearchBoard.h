#pragma once

#include <cstdint>

#include "engine/Board.h"

// The computer player's board: the same position and bookkeeping as the game's, without
// drawing, without a list of marked cells and without the end-of-game test inside collapse.
// The look-ahead applies trial moves with it and takes them back through the history.
class SearchBoard : public Board {
  public:
    // Nothing has been removed yet, so a collapse now would move nothing.
    SearchBoard() { resetTouched(); }

    // Removes the group that holds the cell and adds its value to the score; a lone block
    // is emptied and scores nothing. Pushes nothing onto the history.
    bool removeGroup(int column, int row) override;
    // Lets the blocks fall and closes up empty columns; always returns true.
    bool collapse() override;
    // Depth-first fill of the group holding the cell; returns markedCount, which the
    // caller sets to 0 first. A lone block is left unmarked and yields 0.
    std::int8_t markGroup(int column, int row, FillMode mode) override;

    // The excludedColour that holds no colour back: it matches none, colours being 1..5.
    static constexpr int kNoColourHeldBack = kColours + 1;

    std::int8_t excludedColour() const { return excludedColour_; }
    void setExcludedColour(int colour) { excludedColour_ = static_cast<std::int8_t>(colour); }

    void setMark(int column, int row, FillMode mode) { markAt(column, row) = markOf(mode); }
    void setMarkedCount(int count) { markedCount_ = static_cast<std::int8_t>(count); }

  private:
    std::int8_t excludedColour_ = 0;
};
