#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "SolverPlayer.h"
#include "SolverWindow.h"
#include "engine/CellPos.h"

// Figures of one attempt of the computer's run.
struct AttemptFigures {
    int finalScore = 0;
    int moveCount = 0;
    bool gaveUp = false;
};

struct SolverResult {
    static constexpr int kAttempts = 6;

    // False when the run was stopped; nothing is handed over then.
    bool finished = false;
    int bestScore = 0;
    // The moves of the first attempt that reached the best score; empty when no attempt
    // scored above 0 or when no move was possible.
    std::vector<CellPos> moves;
    std::array<AttemptFigures, kAttempts> attempts{};
    int attemptsPlayed = 0;
};

// The computer plays the start position six times, attempt k holding back colour k
// (attempt 6 holds back none), and keeps the best game. It talks to the window only
// through SolverWindow and checks the stop request before every move.
class SolverRun {
  public:
    static constexpr int kSearchMargin = 1;
    static constexpr int kProgressPerAttempt = 70;
    static constexpr int kMinSmartness = 1;
    static constexpr int kMaxSmartness = 4;
    // A game has at most 150 moves: every move removes two blocks or more.
    static constexpr std::size_t kMaxMoves = 150;

    SolverRun(SolverPlayer& player, SolverWindow& window) : player_(player), window_(window) {}

    SolverResult run();

  private:
    SolverPlayer& player_;
    SolverWindow& window_;
};
