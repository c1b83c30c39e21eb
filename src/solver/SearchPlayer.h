/*
 * A solver player that plays on its own copy of the start board, with MoveSearch choosing the
 * moves.
 */
#pragma once

#include "MoveSearch.h"
#include "SearchBoard.h"
#include "SolverPlayer.h"

// The computer's own player: a copy of the start board searched by MoveSearch.
class SearchPlayer : public SolverPlayer {
  public:
    explicit SearchPlayer(const SearchBoard& start);

    void restart(int excludedColour) override;
    bool noGroupLeft() override { return working_.noGroupLeft(); }
    CellPos chooseMove(int smartness, int margin) override;
    void play(CellPos move) override;
    int score() const override { return working_.score(); }
    int colourBound() override { return search_.colourBound(); }

    const SearchBoard& board() const { return working_; }

  private:
    // Held by reference, so the start board must outlive the player.
    const SearchBoard& start_;
    // The board that moves are played on; score and noGroupLeft read it.
    SearchBoard working_;
    MoveSearch search_;
};
