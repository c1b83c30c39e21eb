/*
 * Connects the reference board and search to the SolverPlayer calls a run makes. The constructor
 * loads the start position into start_ and copies it into working_, which search_ uses by
 * reference. restart copies start_ back over working_, so every attempt begins from the same
 * position. play removes a group and closes the gaps as a single move.
 */
#pragma once

#include "ReferenceSearch.h"
#include "ReferenceSearchBoard.h"
#include "solver/run/SolverPlayer.h"

// The six-attempt run's player built on the reference board and search, restarted from its
// own copy of the start position.
class ReferencePlayer : public SolverPlayer {
  public:
    // search_ is built referring to working_, so working_ must be declared before search_. It is
    // only ever assigned, never replaced as an object.
    explicit ReferencePlayer(const BoardSnapshot& start) : search_(working_) {
        start_.setState(start);
        working_ = start_;
    }
    // Copying is refused because a copy's search_ would still refer to the original's working_.
    ReferencePlayer(const ReferencePlayer&) = delete;
    ReferencePlayer& operator=(const ReferencePlayer&) = delete;

    void restart(int excludedColour) override {
        working_ = start_;
        working_.setExcludedColour(excludedColour);
    }
    bool noGroupLeft() override { return working_.noGroupLeft(); }
    CellPos chooseMove(int smartness, int margin) override {
        // The search always spans columns 0 to 19, with no look-ahead depth offset.
        return search_.chooseMove(smartness, 0, 19, margin);
    }
    void play(CellPos move) override {
        working_.removeGroup(move.column, move.row);
        working_.collapse();
    }
    int score() const override { return working_.score(); }
    int colourBound() override { return search_.colourBound(); }

  private:
    ReferenceSearchBoard start_;
    ReferenceSearchBoard working_;
    ReferenceSearch search_;
};
