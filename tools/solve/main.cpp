// Plays the computer's six attempts on a dealt layout from the command line and prints
// what the program's window would get, for checking the solver without the window.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/Game.h"
#include "solver/ParallelSolverRun.h"
#include "solver/SearchBoard.h"
#include "solver/SearchPlayer.h"
#include "solver/SolverRun.h"
#include "solver/UnattendedWindow.h"

namespace {

const char* const kUsage = "usage: tsvetnyak-solve SEED SMARTNESS [--player-moves N] [--threads N]";

// A decimal number without sign, spaces or other characters, at most `limit`.
std::optional<unsigned long long> parseNumber(const char* text, unsigned long long limit) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > 20) {
        return std::nullopt;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return std::nullopt;
        }
    }
    errno = 0;
    const unsigned long long value = std::strtoull(text, nullptr, 10);
    if (errno == ERANGE || value > limit) {
        return std::nullopt;
    }
    return value;
}

bool hasNeighbourOfItsColour(const Game& game, int c, int r) {
    const int colour = game.cell(c, r);
    return (r > 0 && game.cell(c, r - 1) == colour) ||
           (r < kRows - 1 && game.cell(c, r + 1) == colour) ||
           (c > 0 && game.cell(c - 1, r) == colour) ||
           (c < game.lastColumn() && game.cell(c + 1, r) == colour);
}

// The player's move of this tool: the first cell in column order, bottom row first, that
// has a neighbour of its colour. Returns false when the game is over.
bool playFirstGroup(Game& game) {
    for (int c = 0; c <= game.lastColumn(); ++c) {
        for (int r = kRows - 1; r >= 0 && game.cell(c, r) != 0; --r) {
            if (hasNeighbourOfItsColour(game, c, r)) {
                game.highlightAt(c, r);
                game.removeGroup(c, r);
                return !game.collapse();
            }
        }
    }
    return false;
}

int usageError(const char* problem) {
    std::fprintf(stderr, "%s (%s)\n", kUsage, problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0 || argc > 7) {
        return usageError("wrong number of arguments");
    }
    const auto seed = parseNumber(argv[1], 0xFFFFFFFFull);
    if (!seed) {
        return usageError("SEED must be a number from 0 to 4294967295");
    }
    const auto smartness = parseNumber(argv[2], 4);
    if (!smartness || *smartness < 1) {
        return usageError("SMARTNESS must be 1, 2, 3 or 4");
    }
    unsigned long long playerMoves = 0;
    int threads = ParallelSolverRun::threadsForThisMachine();
    bool playerMovesGiven = false;
    bool threadsGiven = false;
    for (int i = 3; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--player-moves") == 0 && !playerMovesGiven) {
            const auto count = parseNumber(argv[i + 1], 1000000);
            if (!count) {
                return usageError("N must be a number from 0 to 1000000");
            }
            playerMoves = *count;
            playerMovesGiven = true;
        } else if (std::strcmp(argv[i], "--threads") == 0 && !threadsGiven) {
            const auto count = parseNumber(argv[i + 1], ParallelSolverRun::kMaxThreads);
            if (!count || *count < 1) {
                return usageError("--threads N must be a number from 1 to 6");
            }
            threads = static_cast<int>(*count);
            threadsGiven = true;
        } else {
            return usageError("unknown or repeated option");
        }
    }

    Game game(RecordFile{}, [] { return 0u; });
    game.setSeed(static_cast<std::uint32_t>(*seed));
    game.newGame(true);
    for (unsigned long long i = 0; i < playerMoves && playFirstGroup(game); ++i) {
    }

    SearchBoard start;
    start.setState(game.state());
    UnattendedWindow window(static_cast<int>(*smartness));
    const SolverResult result =
        ParallelSolverRun([&start] { return std::make_unique<SearchPlayer>(start); }, window,
                          threads)
            .run();

    std::printf("start_score %d\n", static_cast<int>(start.score()));
    for (int k = 0; k < result.attemptsPlayed; ++k) {
        const AttemptFigures& attempt = result.attempts[k];
        std::printf("attempt %d score %d moves %d gaveup %d\n", k + 1, attempt.finalScore,
                    attempt.moveCount, attempt.gaveUp ? 1 : 0);
    }
    std::printf("best %d\n", result.bestScore);
    std::string moves = "moves";
    for (const CellPos& move : result.moves) {
        moves += ' ' + std::to_string(move.column) + ',' + std::to_string(move.row);
    }
    std::printf("%s\n", moves.c_str());
    std::printf("progress %d\n", window.progress());

    Game replay = game;
    for (const CellPos& move : result.moves) {
        replay.highlightAt(move.column, move.row);
        replay.removeGroup(move.column, move.row);
        replay.collapse();
    }
    std::printf("replay_score %d\n", static_cast<int>(replay.score()));
    return 0;
}
