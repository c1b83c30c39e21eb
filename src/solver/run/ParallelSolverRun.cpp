/*
 * Clamps the thread count to 1..6. With one thread the run plays on the calling thread; otherwise
 * worker threads fill a journal that a RecordedPlayer replays to an ordinary SolverRun.
 */
#include "ParallelSolverRun.h"

#include <algorithm>
#include <thread>

#include "AttemptJournal.h"
#include "AttemptWorkers.h"
#include "RecordedPlayer.h"

ParallelSolverRun::ParallelSolverRun(SolverPlayerFactory makePlayer, SolverWindow& window,
                                     int threads, std::function<void()> onWorkerStart)
    : makePlayer_(std::move(makePlayer)),
      window_(window),
      threads_(std::clamp(threads, 1, kMaxThreads)),
      onWorkerStart_(std::move(onWorkerStart)) {}

int ParallelSolverRun::threadsForThisMachine() {
    // 0 when the library cannot tell.
    const unsigned cores = std::thread::hardware_concurrency();
    // Eight cores give 6, and an unknown count of 0 gives 1.
    return std::clamp(static_cast<int>(cores), 1, kMaxThreads);
}

SolverResult ParallelSolverRun::run() {
    if (threads_ == 1) {
        const std::unique_ptr<SolverPlayer> player = makePlayer_();
        return SolverRun(*player, window_).run();
    }
    // The journal is declared before the workers, so it is destroyed only after their threads have
    // been joined.
    AttemptJournal journal;
    AttemptWorkers workers(journal, makePlayer_, onWorkerStart_);
    RecordedPlayer player(journal, workers, threads_, makePlayer_);
    SolverResult result = SolverRun(player, window_).run();
    workers.stopAndJoin();
    return result;
}
