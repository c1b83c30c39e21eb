#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "AttemptStep.h"
#include "SolverRun.h"

// What the workers of a parallel run have played, attempt by attempt, and what the thread
// that shows the run has got to. Workers take the attempts one by one and add their moves;
// the showing thread takes the moves in order, waiting for those not played yet.
//
// A worker cannot know the score the window will show when its attempt's turn comes, so it
// plays on until the attempt would be given up even against the score shown so far, and
// stops once the showing thread has left its attempt behind. Everything sits under one
// lock, taken a few times per move: nothing next to a move's search.
class AttemptJournal {
  public:
    struct Start {
        int score = 0;
        bool noGroupLeft = false;
    };

    AttemptJournal();

    // Workers. A worker counts from before its thread starts until it has left.
    void addWorker();
    void removeWorker();
    // The next attempt nobody has taken; none when all are taken or the run stops. The last
    // attempt comes first: it holds no colour back, so every search weighs up all five
    // colours, and it costs about as much as two or three of the others. Taken last, it
    // would run on alone after them.
    std::optional<int> takeAttempt();
    void beginAttempt(int attempt, Start start);
    // False once the run stops, the attempt is left behind or taken over, or its last move
    // gives it up against what has been shown so far.
    bool wantsAnotherMove(int attempt) const;
    void addStep(int attempt, const AttemptStep& step);
    // No more moves will come for the attempt.
    void endAttempt(int attempt);

    // The showing thread. Both waits come back empty when the worker has stopped short of
    // what is asked for, or no worker is left to play it.
    std::optional<Start> waitForStart(int attempt);
    std::optional<AttemptStep> waitForStep(int attempt, int index);
    // The run has shown a move that reached this score: the window shows at least as much
    // from now on.
    void noteShownMove(int score);
    // The run has finished the attempt with this score.
    void settle(int attempt, int finalScore);
    // The showing thread plays the rest of the attempt itself.
    void takeOver(int attempt);
    void stop();

  private:
    static constexpr int kAttempts = SolverResult::kAttempts;

    struct Record {
        bool begun = false;
        bool ended = false;
        // Settled or taken over: the worker's moves are of no use any more.
        bool closed = false;
        Start start;
        std::vector<AttemptStep> steps;
    };

    Record& record(int attempt) { return records_[attempt - 1]; }
    const Record& record(int attempt) const { return records_[attempt - 1]; }
    bool cannotReachShownScore(const Record& record) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Record, kAttempts> records_;
    static constexpr std::array<int, kAttempts> kTakingOrder{6, 1, 2, 3, 4, 5};
    std::size_t taken_ = 0;
    int workers_ = 0;
    bool stopping_ = false;
    // The window shows at least this; the run's best final score is at least bestAtLeast_.
    std::int64_t shownAtLeast_ = 0;
    int bestAtLeast_ = 0;
};
