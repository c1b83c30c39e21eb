#pragma once

#include <cstdint>
#include <vector>

#include "ReferenceSearchBoard.h"
#include "engine/CellPos.h"
#include "solver/lookahead/CandidateMove.h"

// The look-ahead exactly as described, step by step, with trial moves pushed onto and
// popped from the board's history: the yardstick for MoveSearch.
class ReferenceSearch {
  public:
    explicit ReferenceSearch(ReferenceSearchBoard& board) : board_(board) {}

    int listMoves(std::vector<CandidateMove>& list);
    int potential();
    CandidateMove evaluateMoves(int depth, int firstColumn, int lastColumn, int margin);
    CandidateMove greedyMove();
    CellPos chooseMove(int smartness, int firstColumn, int lastColumn, int margin);
    int colourBound();

  private:
    ReferenceSearchBoard& board_;
};
