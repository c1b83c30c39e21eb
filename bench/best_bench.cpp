// The best-line search against the computer's own game, per layout and time budget: the
// computer's score at smartness 4, the best line's score (replayed on the game), its ratio
// to the computer's, the wall time and the process's peak memory during the search. Times
// are wall clock on every core, so other work on the machine lowers the scores it reaches.
//
//   best_bench [SEEDS [SECONDS]]    comma-separated lists; defaults: the seeds
//                                   1,2,3,12345,4000000000 and the budgets 1,2,5,10,30
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"
#include "engine/LineReplay.h"
#include "solver/analysis/BestLineSearch.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {

std::vector<double> listOf(const char* text) {
    std::vector<double> values;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        values.push_back(std::strtod(item.c_str(), nullptr));
    }
    return values;
}

// The peak resident size is reset before each search, so that it shows that search alone.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

int computersScore(const BoardSnapshot& layout) {
    UnattendedWindow window(SolverRun::kMaxSmartness);
    return ComputerRun(layout, window).run().bestScore;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<double> seeds = listOf(argc > 1 ? argv[1] : "1,2,3,12345,4000000000");
    const std::vector<double> budgets = listOf(argc > 2 ? argv[2] : "1,2,5,10,30");
    std::vector<double> ratioSums(budgets.size(), 0);
    std::vector<double> scoreSums(budgets.size(), 0);
    double computerSum = 0;
    bool allReplayed = true;

    std::printf("%-11s %8s %8s %8s %6s %7s %7s\n", "seed", "s4", "budget_s", "best", "ratio",
                "time_s", "peak_MB");
    for (const double seedValue : seeds) {
        const Game game = FirstGroupPlayer::deal(static_cast<std::uint32_t>(seedValue));
        const int computer = computersScore(game.state());
        computerSum += computer;
        for (std::size_t b = 0; b < budgets.size(); ++b) {
            BestLineSearch::Settings settings;
            settings.seconds = budgets[b];
            resetPeakMemory();
            const auto outcome = BestLineSearch(game.state(), settings).run();
            const double peak = peakMegabytes();
            const LineReplay replay = LineReplay::play(game, outcome.line.moves);
            const bool replayed =
                replay.allMovesPlayed && replay.gameOver && replay.score == outcome.line.score;
            allReplayed = allReplayed && replayed;
            const double ratio = computer > 0 ? static_cast<double>(replay.score) / computer : 0;
            ratioSums[b] += ratio;
            scoreSums[b] += replay.score;
            std::printf("%-11.0f %8d %8g %8d %6.3f %7.2f %7.1f%s\n", seedValue, computer,
                        budgets[b], replay.score, ratio, outcome.seconds, peak,
                        replayed ? "" : "  REPLAY DIFFERS");
            std::fflush(stdout);
        }
    }
    const double count = static_cast<double>(seeds.size());
    std::printf("\nmean s4 %.0f\n", computerSum / count);
    for (std::size_t b = 0; b < budgets.size(); ++b) {
        std::printf("budget %gs: mean best %.0f, mean ratio %.3f\n", budgets[b],
                    scoreSums[b] / count, ratioSums[b] / count);
    }
    return allReplayed ? 0 : 1;
}
