#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The tool's command line: where the position comes from (a seed's layout, optionally with
// some simple player moves, or a saved game) and what to do with it (the computer's six
// attempts at a smartness, or a search for the best line within some seconds).
struct SolveArguments {
    static constexpr const char* kUsage =
        "usage: tsvetnyak-solve SEED|--game FILE SMARTNESS|--best SECONDS "
        "[--player-moves N] [--threads N] [--memory MB] [--explain] [--json]";
    static constexpr unsigned kDefaultMemoryMegabytes = 256;

    std::uint32_t seed = 0;
    // Set when the position is a saved game's; --player-moves is then refused.
    std::optional<std::filesystem::path> gameFile;
    // 1..4 for the computer's attempts; 0 with --best.
    int smartness = 0;
    double bestSeconds = 0;
    unsigned long long playerMoves = 0;
    unsigned memoryMegabytes = kDefaultMemoryMegabytes;
    // How many attempts of the computer are played at once (1 to 6); none: all cores.
    std::optional<int> threads;
    bool explain = false;
    // The report as one JSON object instead of lines.
    bool json = false;
    // --help or --version anywhere on the line: only that is shown, and nothing is run.
    bool help = false;
    bool version = false;

    bool best() const { return smartness == 0; }

    // On failure returns nothing and says what is wrong in `problem`.
    static std::optional<SolveArguments> parse(int argc, const char* const* argv,
                                               std::string& problem);
};
