#pragma once

#include <memory>
#include <vector>

#include "AttemptJournal.h"
#include "AttemptStep.h"
#include "AttemptWorkers.h"
#include "SolverPlayer.h"

// The player a parallel run shows: it hands the six-attempt run the moves the workers have
// played, attempt by attempt, waiting for each until it is there. The run then makes
// exactly the calls on the window, in exactly the order, that it makes with a player of
// its own.
//
// The workers start at the first move, when the smartness is known. Where a worker's moves
// cannot stand for what the run asks (another smartness, or a worker that stopped short),
// this player takes the attempt over: it plays the attempt's moves so far again on a
// player of its own and goes on from there itself.
class RecordedPlayer : public SolverPlayer {
  public:
    RecordedPlayer(AttemptJournal& journal, AttemptWorkers& workers, int workerCount,
                   SolverPlayerFactory makePlayer);

    void restart(int excludedColour) override;
    bool noGroupLeft() override;
    CellPos chooseMove(int smartness, int margin) override;
    void play(CellPos move) override;
    int score() const override;
    int colourBound() override;

  private:
    void playOwnMoves();

    AttemptJournal& journal_;
    AttemptWorkers& workers_;
    int workerCount_;
    SolverPlayerFactory makePlayer_;
    std::unique_ptr<SolverPlayer> own_;
    bool workersStarted_ = false;
    bool playingOwnMoves_ = false;
    int attempt_ = 0;
    AttemptJournal::Start start_;
    // The attempt's moves handed to the run, and the one chosen but not played yet.
    std::vector<AttemptStep> shown_;
    AttemptStep chosen_;
};
