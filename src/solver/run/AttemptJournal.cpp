/*
 * Keeps one record per attempt under a single mutex shared by the worker threads and the showing
 * thread. Workers register, take attempts, begin them, add steps while wantsAnotherMove allows,
 * then end them. The showing thread waits on changed_ for starts and steps, while noteShownMove
 * and settle raise the two lower bounds that cannotReachShownScore compares against. Every change
 * a waiter could be waiting for is followed by notify_all, sent after the lock is released.
 */
#include "AttemptJournal.h"

#include <algorithm>

// Reserving kMaxMoves steps up front keeps addStep's push_back under the lock from reallocating
// for attempts of up to that many moves.
AttemptJournal::AttemptJournal() {
    for (Record& record : records_) {
        record.steps.reserve(SolverRun::kMaxMoves);
    }
}

void AttemptJournal::addWorker() {
    std::lock_guard lock(mutex_);
    ++workers_;
}

void AttemptJournal::removeWorker() {
    {
        std::lock_guard lock(mutex_);
        --workers_;
    }
    // Both waits also wake when workers_ reaches 0, so they cannot hang once every worker has
    // gone.
    changed_.notify_all();
}

std::optional<int> AttemptJournal::takeAttempt() {
    std::lock_guard lock(mutex_);
    if (stopping_ || taken_ == kTakingOrder.size()) {
        return std::nullopt;
    }
    // taken_ walks kTakingOrder, so the first call returns attempt 6 and the next returns attempt
    // 1.
    return kTakingOrder[taken_++];
}

void AttemptJournal::beginAttempt(int attempt, Start start) {
    {
        std::lock_guard lock(mutex_);
        record(attempt).start = start;
        record(attempt).begun = true;
    }
    changed_.notify_all();
}

bool AttemptJournal::cannotReachShownScore(const Record& record) const {
    // The run gives an attempt up when, after a move, best != 0 and score + bound falls
    // below the shown score. Both are only known to be at least what this journal has seen,
    // so a move that fails against these fails there too, at the latest.
    if (record.steps.empty() || bestAtLeast_ == 0) {
        return false;
    }
    const AttemptStep& last = record.steps.back();
    // For example, with shownAtLeast_ 1000, a last score of 900 and a colourBound of 50, 950 falls
    // below 1000 and the attempt stops. The sum is widened to 64 bits before comparing.
    return last.score <= shownAtLeast_ &&
           std::int64_t{last.score} + last.colourBound < shownAtLeast_;
}

bool AttemptJournal::wantsAnotherMove(int attempt) const {
    std::lock_guard lock(mutex_);
    const Record& played = record(attempt);
    return !stopping_ && !played.closed && !cannotReachShownScore(played);
}

void AttemptJournal::addStep(int attempt, const AttemptStep& step) {
    {
        std::lock_guard lock(mutex_);
        record(attempt).steps.push_back(step);
    }
    changed_.notify_all();
}

void AttemptJournal::endAttempt(int attempt) {
    {
        std::lock_guard lock(mutex_);
        record(attempt).ended = true;
    }
    changed_.notify_all();
}

std::optional<AttemptJournal::Start> AttemptJournal::waitForStart(int attempt) {
    std::unique_lock lock(mutex_);
    const Record& played = record(attempt);
    // The reference stays valid after the lock is released because records_ is a fixed array. A
    // record that ended without ever beginning yields no start.
    changed_.wait(lock, [&] { return played.begun || played.ended || workers_ == 0; });
    if (!played.begun) {
        return std::nullopt;
    }
    return played.start;
}

std::optional<AttemptStep> AttemptJournal::waitForStep(int attempt, int index) {
    const auto wanted = static_cast<std::size_t>(index);
    std::unique_lock lock(mutex_);
    const Record& played = record(attempt);
    changed_.wait(lock,
                  [&] { return played.steps.size() > wanted || played.ended || workers_ == 0; });
    // The wait can end with too few steps when the attempt ended early or no worker is left.
    if (played.steps.size() <= wanted) {
        return std::nullopt;
    }
    return played.steps[wanted];
}

void AttemptJournal::noteShownMove(int score) {
    std::lock_guard lock(mutex_);
    shownAtLeast_ = std::max<std::int64_t>(shownAtLeast_, score);
}

void AttemptJournal::settle(int attempt, int finalScore) {
    std::lock_guard lock(mutex_);
    // Closing the record turns the worker's next wantsAnotherMove false.
    record(attempt).closed = true;
    bestAtLeast_ = std::max(bestAtLeast_, finalScore);
}

void AttemptJournal::takeOver(int attempt) {
    std::lock_guard lock(mutex_);
    record(attempt).closed = true;
}

void AttemptJournal::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
}
