#pragma once

#include <functional>
#include <memory>

#include "engine/CellPos.h"

// A working board and the search that picks its moves, as the six-attempt run drives them.
class SolverPlayer {
  public:
    virtual ~SolverPlayer() = default;

    // Puts the start position back on the working board and holds back `colour`.
    virtual void restart(int excludedColour) = 0;
    virtual bool noGroupLeft() = 0;
    virtual CellPos chooseMove(int smartness, int margin) = 0;
    // Removes the group at the cell and lets the board settle.
    virtual void play(CellPos move) = 0;
    virtual int score() const = 0;
    virtual int colourBound() = 0;
};

// Makes a fresh player on the run's start position; a parallel run needs one per thread.
using SolverPlayerFactory = std::function<std::unique_ptr<SolverPlayer>()>;
