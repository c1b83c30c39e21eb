#pragma once

#include <cstdint>

#include "engine/Board.h"

// The computer player's board written as plainly as possible: recursive fills, the cell
// loops exactly as described. The fast SearchBoard is checked against it.
class ReferenceSearchBoard : public Board {
  public:
    // Nothing has been removed yet, so a collapse now would move nothing.
    ReferenceSearchBoard() { resetTouched(); }

    bool removeGroup(int column, int row) override;
    bool collapse() override;
    std::int8_t markGroup(int column, int row, FillMode mode) override;

    std::int8_t excludedColour() const { return excludedColour_; }
    void setExcludedColour(int colour) { excludedColour_ = static_cast<std::int8_t>(colour); }
    void setMarkedCount(int count) { markedCount_ = static_cast<std::int8_t>(count); }
    void setMark(int column, int row, FillMode mode) { markAt(column, row) = markOf(mode); }

  private:
    std::int8_t excludedColour_ = 0;
};
