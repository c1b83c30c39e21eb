// Plays the computer's six attempts on a position from the command line and prints what
// the program's window would get, for checking the solver without the window; or searches
// the position for the best line it can find within some seconds. The position is a seed's
// layout, optionally after some simple player moves, or a saved game.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SolveArguments.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"
#include "engine/LineReplay.h"
#include "solver/analysis/BestLineSearch.h"
#include "solver/run/ComputerRun.h"
#include "solver/run/ParallelSolverRun.h"
#include "solver/run/UnattendedWindow.h"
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

int runComputer(const Game& game, int smartness, int threads, bool explain) {
    UnattendedWindow window(smartness);
    const SolverResult result = ComputerRun(game.state(), window, threads).run();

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
int runBest(const Game& game, double seconds, unsigned memoryMegabytes, bool explain) {
    BestLineSearch::Settings settings;
    settings.seconds = seconds;
    // On a 32-bit build the largest bounds do not fit; they mean as much as there is.
    settings.memoryBytes = static_cast<std::size_t>(std::min<unsigned long long>(
        static_cast<unsigned long long>(memoryMegabytes) << 20, SIZE_MAX));
    const BestLineSearch::Outcome outcome = BestLineSearch(game.state(), settings).run();

    const LineReplay replay = LineReplay::play(game, outcome.line.moves);
    if (!replay.allMovesPlayed || !replay.gameOver || replay.score != outcome.line.score) {
        std::fprintf(stderr,
                     "tsvetnyak-solve: the line found does not replay as found (score %d, "
                     "replayed %d)\n",
                     outcome.line.score, replay.score);
        return 1;
    }
    std::printf("best_line_score %d\n", replay.score);
    std::printf("%s\n", movesLine("best_line", outcome.line.moves).c_str());
    std::printf("seconds %.2f\n", outcome.seconds);
    if (explain) {
        printExplanation(replay);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    const auto arguments = SolveArguments::parse(argc, argv, problem);
    if (!arguments) {
        return usageError(problem);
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
        return runBest(game, arguments->bestSeconds, arguments->memoryMegabytes,
                       arguments->explain);
    }
    return runComputer(game, arguments->smartness,
                       arguments->threads.value_or(ParallelSolverRun::threadsForThisMachine()),
                       arguments->explain);
}
