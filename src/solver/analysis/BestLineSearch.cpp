#include "BestLineSearch.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "NestedSearch.h"
#include "solver/run/SolverRun.h"

namespace {

// A stage either plays the computer's own game for a colour (no moves tried) or improves
// the colour's line. Stage 0 is the computer's quickest game, a first line that costs next
// to nothing. The later stages try a few moves at each position, the most promising by the
// potential they leave, and let ever smarter and slower games decide between them; with
// time to spare, more moves are tried. The computer's game at smartness 3 comes in early:
// on some layouts it is far better than the quick one, and it costs little.
struct Stage {
    int smartness;
    int movesTried;
};
constexpr int kFirstStageForTheBest = 2;
constexpr std::array<Stage, BestLineSearch::kStages> kStageList = {
    {{SolverRun::kMinSmartness, 0}, {1, 4}, {3, 0}, {2, 4}, {3, 4}, {3, 8}, {3, 16}}};

}  // namespace

BestLineSearch::BestLineSearch(const BoardSnapshot& start, Settings settings)
    : start_(start), settings_(settings) {}

std::size_t BestLineSearch::bytesPerWorker() {
    // The worker's search object, the look-ahead's plies and result table that the
    // computer's player allocates, the lines and the thread's stack, with room to spare.
    return sizeof(NestedSearch) + (std::size_t{4} << 20);
}

BestLineSearch::Outcome BestLineSearch::run() {
    const Clock::time_point begin = Clock::now();
    deadline_ = begin + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(settings_.seconds));
    unsigned threads = settings_.threads != 0 ? settings_.threads
                                              : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t affordable =
        std::max<std::size_t>(settings_.memoryBytes / bytesPerWorker(), 1);
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, affordable));

    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // The system has no more threads to give: the ones running do the work.
            break;
        }
    }
    threads = static_cast<unsigned>(workers.size()) + 1;
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }

    if (!found_) {
        // Too little time for any whole game of the computer's: its quickest one instead.
        NestedSearch search(start_);
        offer(kHeldBackChoices - 1,
              *search.playOut(SearchBoard::kNoColourHeldBack, SolverRun::kMinSmartness, {}));
    }
    Outcome outcome;
    outcome.line = best_;
    outcome.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    outcome.threads = threads;
    outcome.searchesFinished = searchesFinished_;
    return outcome;
}

int BestLineSearch::bestScoreSoFar() {
    std::lock_guard lock(mutex_);
    return found_ ? best_.score : 0;
}

void BestLineSearch::work() {
    NestedSearch search(start_);
    const auto stop = [this] { return timeIsUp(); };
    for (;;) {
        const Task task = nextTask();
        if (task.choice < 0) {
            return;
        }
        const int heldBack = task.choice + 1;
        const int smartness = kStageList[task.stage].smartness;
        bool finished = false;
        if (kStageList[task.stage].movesTried == 0) {
            const auto line = search.playOut(heldBack, smartness, stop);
            if (line) {
                offer(task.choice, *line);
                finished = true;
            }
        } else {
            BestLine startLine;
            {
                std::lock_guard lock(mutex_);
                startLine = choices_[task.choice].line;
            }
            search.improve(startLine, heldBack, smartness, kStageList[task.stage].movesTried, stop,
                           [&](const BestLine& line) { offer(task.choice, line); });
            finished = !timeIsUp();
        }
        std::lock_guard lock(mutex_);
        if (finished) {
            ++choices_[task.choice].stagesFinished;
            ++searchesFinished_;
        }
        changed_.notify_all();
    }
}

BestLineSearch::Task BestLineSearch::nextTask() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (timeIsUp() || !anyTaskLeft()) {
            changed_.notify_all();
            return Task{};
        }
        // The earliest stage first, and within it the colour whose line is best so far. From
        // stage 2 on, a colour far behind the best waits until the others have nothing left
        // to do: its lines seldom catch up, and time spent on the best ones pays more.
        Task task;
        int taskRank = 0;
        for (int i = 0; i < kHeldBackChoices; ++i) {
            const Choice& choice = choices_[i];
            const int stage = choice.stagesStarted;
            const bool ready = stage <= settings_.lastStage && choice.stagesFinished == stage;
            if (!ready) {
                continue;
            }
            const bool behind =
                stage >= kFirstStageForTheBest && choice.line.score * 4 < best_.score * 3;
            const int rank = stage + (behind ? kStages : 0);
            const bool better =
                task.choice < 0 || rank < taskRank ||
                (rank == taskRank && choice.line.score > choices_[task.choice].line.score);
            if (better) {
                task = Task{i, stage};
                taskRank = rank;
            }
        }
        if (task.choice >= 0) {
            ++choices_[task.choice].stagesStarted;
            return task;
        }
        changed_.wait_until(lock, deadline_);
    }
}

bool BestLineSearch::anyTaskLeft() const {
    for (const Choice& choice : choices_) {
        // A stage running now may be followed by another.
        const bool running = choice.stagesStarted != choice.stagesFinished;
        if (running || choice.stagesStarted <= settings_.lastStage) {
            return true;
        }
    }
    return false;
}

void BestLineSearch::offer(int choice, const BestLine& line) {
    std::lock_guard lock(mutex_);
    Choice& own = choices_[choice];
    if (!own.found || line.score > own.line.score) {
        own.line = line;
        own.found = true;
    }
    if (!found_ || line.score > best_.score) {
        best_ = line;
        found_ = true;
    }
}
