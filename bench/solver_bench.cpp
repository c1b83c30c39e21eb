// The computer's six-attempt run with the plain reference, with the fast search on one
// thread, and with the fast search's attempts on every core, side by side on the same
// layouts. Checks that all three hand over the same moves and prints the times and their
// ratios per smartness.
//
// The single-threaded runs are timed in the thread's processor time, so that other work on
// the machine does not tilt the ratio; the one-thread run's wall-clock time is shown too.
// A parallel run's processor time says nothing about how long it takes, so it is timed on
// the wall clock and compared with the one-thread run's wall-clock time. On a shared machine
// the wall clock mostly shows the other work, so the busiest worker thread's processor time
// is shown as well: what the parallel run takes on cores of its own. Each run is
// repeated, the players taking turns, and the shortest time of each counts: what a run
// costs without the machine's hiccups, which on a shared machine reach a fifth of a run.
//
//   solver_bench [SEEDS] [MAX_SMARTNESS] [REPEATS] [THREADS]
//       defaults: 3 seeds, up to 4, 3 repeats, every core (at most 6)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ReferencePlayer.h"
#include "engine/FirstGroupPlayer.h"
#include "solver/run/ParallelSolverRun.h"
#include "solver/run/SearchPlayer.h"
#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {

struct Timed {
    SolverResult result;
    double seconds = 0;
    double wallSeconds = 0;
};

struct TimedParallel {
    SolverResult result;
    double wallSeconds = 0;
    double busiestWorkerSeconds = 0;
};

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Player>
Timed timedRun(const BoardSnapshot& start, int smartness) {
    Player player(start);
    UnattendedWindow window(smartness);
    const double begin = secondsOf(CLOCK_THREAD_CPUTIME_ID);
    const double wallBegin = secondsOf(CLOCK_MONOTONIC);
    SolverResult result = SolverRun(player, window).run();
    return {std::move(result), secondsOf(CLOCK_THREAD_CPUTIME_ID) - begin,
            secondsOf(CLOCK_MONOTONIC) - wallBegin};
}

double secondsOf(clockid_t clock);

// A search player that notes, when it goes, the processor time its thread has used: a worker
// drops its player as its last act.
class ThreadTimedPlayer : public SearchPlayer {
  public:
    ThreadTimedPlayer(const BoardSnapshot& start, std::mutex& mutex, double& busiest)
        : SearchPlayer(start), mutex_(mutex), busiest_(busiest) {}
    ~ThreadTimedPlayer() override {
        if (std::this_thread::get_id() == owner_) {
            return;  // the showing thread's own player
        }
        const double used = secondsOf(CLOCK_THREAD_CPUTIME_ID);
        std::lock_guard lock(mutex_);
        busiest_ = std::max(busiest_, used);
    }

    static inline std::thread::id owner_ = std::this_thread::get_id();

  private:
    std::mutex& mutex_;
    double& busiest_;
};

TimedParallel timedParallelRun(const BoardSnapshot& start, int smartness, int threads) {
    UnattendedWindow window(smartness);
    std::mutex mutex;
    double busiest = 0;
    const double wallBegin = secondsOf(CLOCK_MONOTONIC);
    SolverResult result =
        ParallelSolverRun(
            [&] { return std::make_unique<ThreadTimedPlayer>(start, mutex, busiest); }, window,
            threads)
            .run();
    const double wall = secondsOf(CLOCK_MONOTONIC) - wallBegin;
    return {std::move(result), wall, busiest};
}

// The runs hand over the same best game: its moves and its score.
bool sameBestGame(const SolverResult& a, const SolverResult& b) {
    return a.moves == b.moves && a.bestScore == b.bestScore;
}

}  // namespace

int main(int argc, char** argv) {
    const int seedCount = argc > 1 ? std::atoi(argv[1]) : 3;
    const int maxSmartness = argc > 2 ? std::atoi(argv[2]) : 4;
    const int repeats = std::max(argc > 3 ? std::atoi(argv[3]) : 3, 1);
    const int threads =
        std::clamp(argc > 4 ? std::atoi(argv[4]) : ParallelSolverRun::threadsForThisMachine(), 1,
                   ParallelSolverRun::kMaxThreads);
    std::vector<BoardSnapshot> layouts;
    for (int i = 0; i < seedCount; ++i) {
        layouts.push_back(FirstGroupPlayer::deal(static_cast<std::uint32_t>(1 + 7919 * i)).state());
    }

    bool allSame = true;
    std::printf(
        "threads %d. reference_s, single_s: processor time of the one thread; busiest_s: "
        "processor time of the parallel run's busiest worker; *_wall_s: wall clock\n",
        threads);
    std::printf(
        "smartness  seeds  reference_s  single_s  busiest_s  single_wall_s  parallel_wall_s  "
        "ref/single  single/busiest  single/parallel(wall)  ref/parallel(wall)  moves_equal\n");
    for (int smartness = 1; smartness <= maxSmartness; ++smartness) {
        double referenceTime = 0;
        double singleTime = 0;
        double singleWallTime = 0;
        double parallelTime = 0;
        double busiestTime = 0;
        bool same = true;
        for (const BoardSnapshot& layout : layouts) {
            double referenceBest = 0;
            double singleBest = 0;
            double singleWallBest = 0;
            double parallelBest = 0;
            double busiestBest = 0;
            for (int round = 0; round < repeats; ++round) {
                const Timed reference = timedRun<ReferencePlayer>(layout, smartness);
                const Timed single = timedRun<SearchPlayer>(layout, smartness);
                const TimedParallel parallel = timedParallelRun(layout, smartness, threads);
                const bool first = round == 0;
                referenceBest =
                    first ? reference.seconds : std::min(referenceBest, reference.seconds);
                singleBest = first ? single.seconds : std::min(singleBest, single.seconds);
                singleWallBest =
                    first ? single.wallSeconds : std::min(singleWallBest, single.wallSeconds);
                parallelBest =
                    first ? parallel.wallSeconds : std::min(parallelBest, parallel.wallSeconds);
                busiestBest = first ? parallel.busiestWorkerSeconds
                                    : std::min(busiestBest, parallel.busiestWorkerSeconds);
                same = same && sameBestGame(reference.result, single.result) &&
                       sameBestGame(reference.result, parallel.result);
            }
            referenceTime += referenceBest;
            singleTime += singleBest;
            singleWallTime += singleWallBest;
            parallelTime += parallelBest;
            busiestTime += busiestBest;
        }
        allSame = allSame && same;
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf(
            "%9d  %5d  %11.3f  %8.3f  %9.3f  %13.3f  %15.3f  %10.1f  %14.2f  %21.2f  %18.1f  %s\n",
            smartness, seedCount, referenceTime, singleTime, busiestTime, singleWallTime,
            parallelTime, ratio(referenceTime, singleTime), ratio(singleTime, busiestTime),
            ratio(singleWallTime, parallelTime), ratio(referenceTime, parallelTime),
            same ? "yes" : "NO");
        std::fflush(stdout);
    }
    return allSame ? 0 : 1;
}
