#pragma once

#include <functional>

#include "SolverPlayer.h"
#include "SolverRun.h"
#include "SolverWindow.h"

// The six-attempt run with its attempts played on several threads at once. The calling
// thread shows the run: it makes every call on the window, in the same order and with the
// same values as the run on one thread, and returns the same result; only sooner. An
// attempt that is ahead of its turn waits, played, until the attempts before it have been
// shown. The workers stop when the run stops, at their next move.
class ParallelSolverRun {
  public:
    static constexpr int kMaxThreads = SolverResult::kAttempts;

    // threads: how many attempts may be played at once, 1 to 6; 1 plays the run on the
    // calling thread alone. onWorkerStart runs first on every worker thread.
    ParallelSolverRun(SolverPlayerFactory makePlayer, SolverWindow& window, int threads,
                      std::function<void()> onWorkerStart = {});

    SolverResult run();

    // As many threads as the machine has cores, at most 6.
    static int threadsForThisMachine();

  private:
    SolverPlayerFactory makePlayer_;
    SolverWindow& window_;
    int threads_;
    std::function<void()> onWorkerStart_;
};
