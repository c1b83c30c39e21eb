// The computer's six-attempt run with the plain reference and with the fast search, side
// by side on the same layouts, single-threaded. Checks that both hand over the same moves
// and prints the times and their ratio per smartness. Times are the thread's processor
// time, so that other work on the machine does not tilt the ratio. Each run is repeated,
// the two players taking turns, and the shortest time of each counts: what a run costs
// without the machine's hiccups, which on a shared machine reach a fifth of a run.
//
//   solver_bench [SEEDS] [MAX_SMARTNESS] [REPEATS]     defaults: 3 seeds, up to 4, 3 repeats
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ReferencePlayer.h"
#include "ReferenceSearchBoard.h"
#include "engine/Game.h"
#include "solver/SearchBoard.h"
#include "solver/SearchPlayer.h"
#include "solver/SolverRun.h"
#include "solver/UnattendedWindow.h"

namespace {

struct Timed {
    SolverResult result;
    double seconds;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Player, class Board>
Timed timedRun(const Board& start, int smartness) {
    Player player(start);
    UnattendedWindow window(smartness);
    const double begin = threadSeconds();
    SolverResult result = SolverRun(player, window).run();
    return {std::move(result), threadSeconds() - begin};
}

}  // namespace

int main(int argc, char** argv) {
    const int seedCount = argc > 1 ? std::atoi(argv[1]) : 3;
    const int maxSmartness = argc > 2 ? std::atoi(argv[2]) : 4;
    const int repeats = std::max(argc > 3 ? std::atoi(argv[3]) : 3, 1);
    std::vector<BoardSnapshot> layouts;
    for (int i = 0; i < seedCount; ++i) {
        Game game(RecordFile{}, [] { return 0u; });
        game.setSeed(static_cast<std::uint32_t>(1 + 7919 * i));
        game.newGame(true);
        layouts.push_back(game.state());
    }

    bool allSame = true;
    std::printf("smartness  seeds  reference_s  fast_s   ratio  moves_equal\n");
    for (int smartness = 1; smartness <= maxSmartness; ++smartness) {
        double referenceTime = 0;
        double fastTime = 0;
        bool same = true;
        for (const BoardSnapshot& layout : layouts) {
            ReferenceSearchBoard referenceStart;
            referenceStart.setState(layout);
            SearchBoard fastStart;
            fastStart.setState(layout);
            double referenceBest = 0;
            double fastBest = 0;
            for (int round = 0; round < repeats; ++round) {
                const Timed reference = timedRun<ReferencePlayer>(referenceStart, smartness);
                const Timed fast = timedRun<SearchPlayer>(fastStart, smartness);
                referenceBest =
                    round == 0 ? reference.seconds : std::min(referenceBest, reference.seconds);
                fastBest = round == 0 ? fast.seconds : std::min(fastBest, fast.seconds);
                same = same && reference.result.moves == fast.result.moves &&
                       reference.result.bestScore == fast.result.bestScore;
            }
            referenceTime += referenceBest;
            fastTime += fastBest;
        }
        allSame = allSame && same;
        std::printf("%9d  %5d  %11.3f  %6.3f  %6.1f  %s\n", smartness, seedCount, referenceTime,
                    fastTime, fastTime > 0 ? referenceTime / fastTime : 0.0, same ? "yes" : "NO");
        std::fflush(stdout);
    }
    return allSame ? 0 : 1;
}
