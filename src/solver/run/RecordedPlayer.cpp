#include "RecordedPlayer.h"

#include "SolverRun.h"

RecordedPlayer::RecordedPlayer(AttemptJournal& journal, AttemptWorkers& workers, int workerCount,
                               SolverPlayerFactory makePlayer)
    : journal_(journal),
      workers_(workers),
      workerCount_(workerCount),
      makePlayer_(std::move(makePlayer)) {
    shown_.reserve(SolverRun::kMaxMoves);
}

void RecordedPlayer::restart(int excludedColour) {
    if (attempt_ != 0) {
        journal_.settle(attempt_, score());
    }
    attempt_ = excludedColour;
    playingOwnMoves_ = false;
    shown_.clear();
}

void RecordedPlayer::playOwnMoves() {
    if (!own_) {
        own_ = makePlayer_();
    }
    // The search may change the board while it chooses (it stops holding a colour back),
    // so the moves are chosen again, not only played.
    own_->restart(attempt_);
    for (const AttemptStep& step : shown_) {
        own_->chooseMove(step.smartness, step.margin);
        own_->play(step.move);
    }
    playingOwnMoves_ = true;
    if (workersStarted_) {
        journal_.takeOver(attempt_);
    }
}

bool RecordedPlayer::noGroupLeft() {
    if (playingOwnMoves_) {
        return own_->noGroupLeft();
    }
    if (!shown_.empty()) {
        return shown_.back().noGroupLeft;
    }
    // Before the first move nobody plays yet: the start position is looked at here.
    const std::optional<AttemptJournal::Start> start =
        workersStarted_ ? journal_.waitForStart(attempt_) : std::nullopt;
    if (!start) {
        playOwnMoves();
        return own_->noGroupLeft();
    }
    start_ = *start;
    return start_.noGroupLeft;
}

CellPos RecordedPlayer::chooseMove(int smartness, int margin) {
    if (!workersStarted_) {
        workersStarted_ = true;
        // Nothing has been played yet: the workers can take every attempt from the start.
        if (workers_.start(workerCount_, smartness, margin) > 0) {
            playingOwnMoves_ = false;
        }
    }
    if (!playingOwnMoves_) {
        const std::optional<AttemptStep> step =
            journal_.waitForStep(attempt_, static_cast<int>(shown_.size()));
        if (step && step->smartness == smartness && step->margin == margin) {
            chosen_ = *step;
            return chosen_.move;
        }
        playOwnMoves();
    }
    return own_->chooseMove(smartness, margin);
}

void RecordedPlayer::play(CellPos move) {
    // The run plays the move it was handed.
    if (playingOwnMoves_) {
        own_->play(move);
    } else {
        shown_.push_back(chosen_);
    }
    journal_.noteShownMove(score());
}

int RecordedPlayer::score() const {
    if (playingOwnMoves_) {
        return own_->score();
    }
    return shown_.empty() ? start_.score : shown_.back().score;
}

int RecordedPlayer::colourBound() {
    if (playingOwnMoves_) {
        return own_->colourBound();
    }
    return shown_.empty() ? 0 : shown_.back().colourBound;
}
