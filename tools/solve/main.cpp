// Plays the computer's six attempts on a position from the command line and prints what
// the program's window would get, for checking the solver without the window; or searches
// the position for the best line it can find within some seconds. The position is a seed's
// layout, optionally after some simple player moves, or a saved game.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "HelpText.h"
#include "JsonReport.h"
#include "ProgressLine.h"
#include "ProgressWindow.h"
#include "SolveArguments.h"
#include "Version.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"
#include "engine/LineReplay.h"
#include "solver/analysis/BestLineSearch.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/ParallelSolverRun.h"
#include "storage/AtomicFile.h"
#include "storage/SavedGame.h"

namespace {

int usageError(const std::string& problem) {
    std::fprintf(stderr, "%s (%s)\n", SolveArguments::kUsage, problem.c_str());
    return 2;
}

// Puts the saved game into `game` as the program's Load command would; the file is checked
// first so that the message can say what is wrong with it.
bool loadSavedGame(const std::filesystem::path& path, Game& game) {
    const auto bytes = AtomicFile::read(path, SavedGame::kFileSize + 1);
    if (!bytes) {
        std::fprintf(stderr, "tsvetnyak-solve: cannot read %s\n", path.string().c_str());
        return false;
    }
    if (!SavedGame::fromBytes(*bytes) || !game.loadGame(path)) {
        std::fprintf(stderr,
                     "tsvetnyak-solve: %s is not a saved game (the program would refuse it)\n",
                     path.string().c_str());
        return false;
    }
    return true;
}

std::string movesLine(const char* name, const std::vector<CellPos>& moves) {
    std::string line = name;
    for (const CellPos& move : moves) {
        line += ' ' + std::to_string(move.column) + ',' + std::to_string(move.row);
    }
    return line;
}

void printExplanation(const LineReplay& replay) {
    int number = 0;
    for (const ReplayedMove& move : replay.moves) {
        std::printf("move %d column %d row %d colour %d blocks %d value %d score %d\n", ++number,
                    move.cell.column, move.cell.row, move.colour, move.blocks, move.value,
                    move.score);
    }
}

std::string secondsSince(std::chrono::steady_clock::time_point begin) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

int runComputer(const Game& game, int smartness, int threads, bool explain, bool json) {
    ProgressWindow window(smartness);
    // The quicker smartnesses are done before a line would be worth reading.
    std::optional<ProgressLine> progress;
    if (smartness >= 3) {
        const auto begin = std::chrono::steady_clock::now();
        progress.emplace(stderr, [&window, begin] {
            return "tsvetnyak-solve: " + std::to_string(window.attemptsDone()) + " of " +
                   std::to_string(SolverResult::kAttempts) + " attempts played, best score " +
                   std::to_string(window.bestScore()) + ", " + secondsSince(begin) + " s";
        });
    }
    const SolverResult result = ComputerRun(game.state(), window, threads).run();
    progress.reset();
    if (json) {
        const LineReplay replay = LineReplay::play(game, result.moves);
        std::printf("%s\n", JsonReport::computerRun(static_cast<int>(game.score()), result,
                                                    window.progress(), replay, explain)
                                .c_str());
        return 0;
    }

    std::printf("start_score %d\n", static_cast<int>(game.score()));
    for (int k = 0; k < result.attemptsPlayed; ++k) {
        const AttemptFigures& attempt = result.attempts[k];
        std::printf("attempt %d score %d moves %d gaveup %d\n", k + 1, attempt.finalScore,
                    attempt.moveCount, attempt.gaveUp ? 1 : 0);
    }
    std::printf("best %d\n", result.bestScore);
    std::printf("%s\n", movesLine("moves", result.moves).c_str());
    std::printf("progress %d\n", window.progress());

    const LineReplay replay = LineReplay::play(game, result.moves);
    std::printf("replay_score %d\n", replay.score);
    if (explain) {
        printExplanation(replay);
    }
    return 0;
}

// Every line is played on the game before it is shown, and the score shown is the game's.
int runBest(const Game& game, double seconds, unsigned memoryMegabytes, bool explain, bool json) {
    BestLineSearch::Settings settings;
    settings.seconds = seconds;
    // On a 32-bit build the largest bounds do not fit; they mean as much as there is.
    settings.memoryBytes = static_cast<std::size_t>(std::min<unsigned long long>(
        static_cast<unsigned long long>(memoryMegabytes) << 20, SIZE_MAX));
    BestLineSearch search(game.state(), settings);
    const auto begin = std::chrono::steady_clock::now();
    std::optional<ProgressLine> progress(std::in_place, stderr, [&search, begin, seconds] {
        char total[32];
        std::snprintf(total, sizeof total, "%g", seconds);
        return "tsvetnyak-solve: " + secondsSince(begin) + " of " + total + " s, best score " +
               std::to_string(search.bestScoreSoFar());
    });
    const BestLineSearch::Outcome outcome = search.run();
    progress.reset();

    const LineReplay replay = LineReplay::play(game, outcome.line.moves);
    if (!replay.allMovesPlayed || !replay.gameOver || replay.score != outcome.line.score) {
        std::fprintf(stderr,
                     "tsvetnyak-solve: the line found does not replay as found (score %d, "
                     "replayed %d)\n",
                     outcome.line.score, replay.score);
        return 1;
    }
    if (json) {
        std::printf(
            "%s\n",
            JsonReport::bestLine(replay, outcome.line.moves, outcome.seconds, explain).c_str());
        return 0;
    }
    std::printf("best_line_score %d\n", replay.score);
    std::printf("%s\n", movesLine("best_line", outcome.line.moves).c_str());
    std::printf("seconds %.2f\n", outcome.seconds);
    if (explain) {
        printExplanation(replay);
    }
    return 0;
}

// A report that could not be written in full (a full disk, a closed pipe) must not pass for
// one that was.
int reportWritten(int exitCode) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tsvetnyak-solve: cannot write the report\n");
        return 1;
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    const auto arguments = SolveArguments::parse(argc, argv, problem);
    if (!arguments) {
        return usageError(problem);
    }
    if (arguments->help || arguments->version) {
        std::fputs(arguments->help ? kSolveHelpText : "tsvetnyak-solve " TSV_VERSION_TEXT "\n",
                   stdout);
        return reportWritten(0);
    }

    Game game(RecordFile{}, [] { return 0u; });
    if (arguments->gameFile) {
        if (!loadSavedGame(*arguments->gameFile, game)) {
            return 2;
        }
    } else {
        game = FirstGroupPlayer::deal(arguments->seed, arguments->playerMoves);
    }

    if (arguments->best()) {
        return reportWritten(runBest(game, arguments->bestSeconds, arguments->memoryMegabytes,
                                     arguments->explain, arguments->json));
    }
    return reportWritten(
        runComputer(game, arguments->smartness,
                    arguments->threads.value_or(ParallelSolverRun::threadsForThisMachine()),
                    arguments->explain, arguments->json));
}
