/*
 * Runs the stored position through a ParallelSolverRun that uses SearchPlayer as its player.
 */
#include "ComputerRun.h"

#include <memory>

#include "ParallelSolverRun.h"
#include "SearchPlayer.h"

ComputerRun::ComputerRun(const BoardSnapshot& start, SolverWindow& window, int threads,
                         std::function<void()> onWorkerStart)
    : start_(start), window_(window), threads_(threads), onWorkerStart_(std::move(onWorkerStart)) {}

SolverResult ComputerRun::run() {
    // The lambda holds its own copy of start_, and each call builds a fresh SearchPlayer from that
    // copy.
    return ParallelSolverRun([start = start_] { return std::make_unique<SearchPlayer>(start); },
                             window_, threads_, onWorkerStart_)
        .run();
}
