#pragma once

#include <span>
#include <string>

#include "engine/CellPos.h"
#include "engine/LineReplay.h"
#include "solver/run/SolverRun.h"

// The tool's reports as one JSON object each, for scripts: the same figures under the same
// names as the lines of the plain report, moves as [column, row] pairs.
class JsonReport {
  public:
    // The computer's six attempts; `replay` is its best moves played on the game.
    static std::string computerRun(int startScore, const SolverResult& result, int progress,
                                   const LineReplay& replay, bool explain);
    // The best line found, as the game replayed it.
    static std::string bestLine(const LineReplay& replay, std::span<const CellPos> line,
                                double seconds, bool explain);
};
