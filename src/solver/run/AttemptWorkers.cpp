/*
 * Runs worker threads that each build their own player and keep taking attempts from the journal
 * until none are left. Each attempt's start and every move are recorded there for the showing
 * thread. start counts each worker in the journal before its thread exists. stopAndJoin stops the
 * journal first, so that threads leave after their current move, and then joins them.
 */
#include "AttemptWorkers.h"

#include <system_error>

AttemptWorkers::AttemptWorkers(AttemptJournal& journal, SolverPlayerFactory makePlayer,
                               std::function<void()> onStart)
    : journal_(journal), makePlayer_(std::move(makePlayer)), onStart_(std::move(onStart)) {}

int AttemptWorkers::start(int count, int smartness, int margin) {
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Counted before it runs, so that the journal never sees the run without workers
        // while one is on its way.
        journal_.addWorker();
        try {
            // If a thread cannot be created, its count is taken back and no more are started, so
            // the returned number can be below count.
            threads_.emplace_back([this, smartness, margin] { work(smartness, margin); });
        } catch (const std::system_error&) {
            journal_.removeWorker();
            break;
        }
    }
    return static_cast<int>(threads_.size());
}

void AttemptWorkers::stopAndJoin() {
    journal_.stop();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    threads_.clear();
}

void AttemptWorkers::work(int smartness, int margin) {
    int attempt = 0;
    try {
        if (onStart_) {
            onStart_();
        }
        // The player is made inside the try, so a failure to create it still reaches removeWorker.
        const std::unique_ptr<SolverPlayer> player = makePlayer_();
        while (const std::optional<int> next = journal_.takeAttempt()) {
            attempt = *next;
            playAttempt(*player, attempt, smartness, margin);
            journal_.endAttempt(attempt);
            // The reset lets the catch end only an attempt that is still in progress.
            attempt = 0;
        }
    } catch (...) {
        // Out of memory for a player: the showing thread plays what is missing itself.
        if (attempt != 0) {
            journal_.endAttempt(attempt);
        }
    }
    // This runs on every path, including after an exception, so waiters see workers_ drop to 0.
    journal_.removeWorker();
}

void AttemptWorkers::playAttempt(SolverPlayer& player, int attempt, int smartness, int margin) {
    player.restart(attempt);
    const bool noGroupLeft = player.noGroupLeft();
    journal_.beginAttempt(attempt, {player.score(), noGroupLeft});
    if (noGroupLeft) {
        // With no group left, only the start is recorded, and the caller ends the attempt.
        return;
    }
    while (journal_.wantsAnotherMove(attempt)) {
        AttemptStep step;
        step.smartness = smartness;
        step.margin = margin;
        step.move = player.chooseMove(smartness, margin);
        player.play(step.move);
        step.score = player.score();
        step.colourBound = player.colourBound();
        step.noGroupLeft = player.noGroupLeft();
        journal_.addStep(attempt, step);
        if (step.noGroupLeft) {
            return;
        }
    }
}
