/*
 * Reads the command line in a fixed order: a scan for help or version, then the position's source
 * (SEED or --game FILE), then the task (SMARTNESS or --best SECONDS), then options in any order.
 * Each number passes a strict parser that allows digits only, plus one point for seconds, and
 * checks a range. The first problem sets `problem` and returns nothing. Options are judged against
 * what came before them: --player-moves needs a seed, --memory needs --best and --threads needs a
 * smartness.
 */
#include "SolveArguments.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A decimal number without sign, spaces or other characters, at most `limit`.
std::optional<unsigned long long> parseNumber(const char* text, unsigned long long limit) {
    // The digit loop below keeps out the leading spaces and minus sign that strtoull would accept.
    // The 20-character cap matches the length of the largest unsigned long long.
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
    // Twenty digits can still overflow, hence ERANGE. With the seed's limit, "4294967296" is all
    // digits but above the limit and is refused.
    if (errno == ERANGE || value > limit) {
        return std::nullopt;
    }
    return value;
}

// Digits with at most one decimal point inside them, such as 10 or 0.5; above 0, at most
// `limit`.
std::optional<double> parseSeconds(const char* text, double limit) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > 12) {
        return std::nullopt;
    }
    int points = 0;
    int digits = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '.') {
            ++points;
        } else if (*p >= '0' && *p <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t length = std::strlen(text);
    // ".5", "1." and "1.2.3" are refused here. "0.0" passes these checks but fails on its value
    // below.
    if (points > 1 || digits == 0 || text[0] == '.' || text[length - 1] == '.') {
        return std::nullopt;
    }
    const double value = std::strtod(text, nullptr);
    if (!(value > 0) || value > limit) {
        return std::nullopt;
    }
    return value;
}

// As command-line tools do, --help (or -h) and --version answer wherever they stand, so
// that they can be added to any line; the FILE after --game is only a name.
bool askedForHelpOrVersion(int argc, const char* const* argv, SolveArguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        // The argument after --game is skipped, so a file named --help is read as a name. If
        // --game is last, the loop simply ends.
        if (std::strcmp(argv[i], "--game") == 0) {
            ++i;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            arguments.help = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            arguments.version = true;
        }
    }
    return arguments.help || arguments.version;
}

}  // namespace

std::optional<SolveArguments> SolveArguments::parse(int argc, const char* const* argv,
                                                    std::string& problem) {
    SolveArguments arguments;
    // When help or version is asked for, nothing else on the line is checked.
    if (askedForHelpOrVersion(argc, argv, arguments)) {
        return arguments;
    }
    int next = 1;
    // `take` gives null past the end. Both parsers and the --game check read null as a missing
    // argument.
    const auto take = [&]() -> const char* { return next < argc ? argv[next++] : nullptr; };
    const auto fail = [&](const char* text) {
        problem = text;
        return std::nullopt;
    };

    const char* source = take();
    if (source == nullptr) {
        return fail("wrong number of arguments");
    }
    if (std::strcmp(source, "--game") == 0) {
        const char* file = take();
        if (file == nullptr || *file == '\0') {
            return fail("--game needs a FILE");
        }
        arguments.gameFile = std::filesystem::path(file);
    } else {
        const auto seed = parseNumber(source, 0xFFFFFFFFull);
        if (!seed) {
            return fail("SEED must be a number from 0 to 4294967295");
        }
        arguments.seed = static_cast<std::uint32_t>(*seed);
    }

    const char* task = take();
    if (task == nullptr) {
        return fail("wrong number of arguments");
    }
    if (std::strcmp(task, "--best") == 0) {
        const auto seconds = parseSeconds(take(), 86400);
        if (!seconds) {
            return fail("SECONDS must be a number above 0 and at most 86400, such as 10 or 0.5");
        }
        arguments.bestSeconds = *seconds;
    } else {
        // The limit refuses "5" and the check refuses "0".
        const auto smartness = parseNumber(task, 4);
        if (!smartness || *smartness < 1) {
            return fail("SMARTNESS must be 1, 2, 3 or 4");
        }
        arguments.smartness = static_cast<int>(*smartness);
    }

    bool playerMovesGiven = false;
    bool memoryGiven = false;
    bool explainGiven = false;
    bool jsonGiven = false;
    while (next < argc) {
        const char* option = take();
        if (std::strcmp(option, "--player-moves") == 0) {
            // The source is always read before the options, so `gameFile` is already known here.
            if (arguments.gameFile) {
                return fail("--player-moves goes with SEED, not with --game");
            }
            const auto count = parseNumber(take(), 1000000);
            if (!count || playerMovesGiven) {
                return fail("--player-moves needs one N from 0 to 1000000");
            }
            arguments.playerMoves = *count;
            playerMovesGiven = true;
        } else if (std::strcmp(option, "--memory") == 0) {
            // `best()` is true only when the task was --best, which leaves `smartness` at 0.
            if (!arguments.best()) {
                return fail("--memory goes with --best");
            }
            const auto megabytes = parseNumber(take(), 65536);
            if (!megabytes || *megabytes < 16 || memoryGiven) {
                return fail("--memory needs one MB from 16 to 65536");
            }
            arguments.memoryMegabytes = static_cast<unsigned>(*megabytes);
            memoryGiven = true;
        } else if (std::strcmp(option, "--threads") == 0) {
            if (arguments.best()) {
                return fail("--threads goes with SMARTNESS; --best uses every core");
            }
            const auto count = parseNumber(take(), 6);
            // `threads` stays empty until set, so it also marks a repeated --threads.
            if (!count || *count < 1 || arguments.threads) {
                return fail("--threads N must be a number from 1 to 6");
            }
            arguments.threads = static_cast<int>(*count);
        } else if (std::strcmp(option, "--explain") == 0 && !explainGiven) {
            arguments.explain = true;
            explainGiven = true;
        } else if (std::strcmp(option, "--json") == 0 && !jsonGiven) {
            arguments.json = true;
            jsonGiven = true;
        } else {
            return fail("unknown or repeated option");
        }
    }
    return arguments;
}
