#pragma once

#include "SolverPlayer.h"
#include "solver/lookahead/MoveSearch.h"
#include "solver/lookahead/SearchBoard.h"
#include "storage/BoardSnapshot.h"

// The computer's own player: a working board restarted from its own copy of the start
// position and searched by MoveSearch.
class SearchPlayer : public SolverPlayer {
  public:
    explicit SearchPlayer(const BoardSnapshot& start);
    SearchPlayer(const SearchPlayer&) = delete;
    SearchPlayer& operator=(const SearchPlayer&) = delete;

    void restart(int excludedColour) override;
    bool noGroupLeft() override { return working_.noGroupLeft(); }
    CellPos chooseMove(int smartness, int margin) override;
    void play(CellPos move) override;
    int score() const override { return working_.score(); }
    int colourBound() override { return search_.colourBound(); }

    // The position the next restart begins from.
    void setStart(const BoardSnapshot& start) { start_.setState(start); }
    const SearchBoard& board() const { return working_; }

  private:
    SearchBoard start_;
    SearchBoard working_;
    MoveSearch search_;
};
