#pragma once

#include <functional>

#include "SolverRun.h"
#include "SolverWindow.h"
#include "storage/BoardSnapshot.h"

// The computer plays a position: its six attempts, with the computer's own player, shown
// through `window`. The one way to start the computer, for the program, the analysis tool,
// the benchmarks and the tests. It keeps its own copy of the position, so the caller's may
// change or go meanwhile.
class ComputerRun {
  public:
    // threads: how many attempts may be played at once, 1 to 6; 1 plays the run on the
    // calling thread alone. onWorkerStart runs first on every further thread.
    ComputerRun(const BoardSnapshot& start, SolverWindow& window, int threads = 1,
                std::function<void()> onWorkerStart = {});

    SolverResult run();

  private:
    BoardSnapshot start_;
    SolverWindow& window_;
    int threads_;
    std::function<void()> onWorkerStart_;
};
