#pragma once

#include <functional>
#include <thread>
#include <vector>

#include "AttemptJournal.h"
#include "SolverPlayer.h"

// The worker threads of a parallel run. Each has a player of its own and plays whole
// attempts on it, one after another in the order the journal hands them out, until none is
// left or the run stops.
class AttemptWorkers {
  public:
    // onStart runs first on every worker thread (the program lowers the thread's priority
    // there).
    AttemptWorkers(AttemptJournal& journal, SolverPlayerFactory makePlayer,
                   std::function<void()> onStart);
    AttemptWorkers(const AttemptWorkers&) = delete;
    AttemptWorkers& operator=(const AttemptWorkers&) = delete;
    ~AttemptWorkers() { stopAndJoin(); }

    // Starts up to `count` threads, every move chosen with the smartness and margin given;
    // returns how many started.
    int start(int count, int smartness, int margin);
    void stopAndJoin();

  private:
    void work(int smartness, int margin);
    void playAttempt(SolverPlayer& player, int attempt, int smartness, int margin);

    AttemptJournal& journal_;
    SolverPlayerFactory makePlayer_;
    std::function<void()> onStart_;
    std::vector<std::thread> threads_;
};
