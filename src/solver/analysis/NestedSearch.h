#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "BestLine.h"
#include "solver/run/SearchPlayer.h"
#include "storage/BoardSnapshot.h"

// A nested search on the computer's own player. At each position of its line some moves
// are tried and the computer, holding back one colour at some smartness, plays the game out
// after each; the line then goes on with the first move of the best game seen so far. The
// computer alone picks one move by a few plies of look-ahead; here each choice sees whole
// games, and the best game is kept throughout, so the result never falls below the line
// it started from.
class NestedSearch {
  public:
    // Asked before every move the computer plays; true ends the search early.
    using StopRequest = std::function<bool()>;
    // Told each line that beats the best one so far.
    using Improvement = std::function<void(const BestLine&)>;

    explicit NestedSearch(const BoardSnapshot& start);
    NestedSearch(const NestedSearch&) = delete;
    NestedSearch& operator=(const NestedSearch&) = delete;

    // The computer's game from the start holding back `heldBackColour` (1..5, or
    // SearchBoard::kNoColourHeldBack for none), as one of its attempts plays it but always
    // to the end; nothing when stopped.
    std::optional<BestLine> playOut(int heldBackColour, int smartness, const StopRequest& stop);
    // The best line found from `startLine`, a complete line from the start, trying at most
    // `movesTried` moves at each position. A stopped search returns the best complete line
    // so far.
    BestLine improve(const BestLine& startLine, int heldBackColour, int smartness, int movesTried,
                     const StopRequest& stop, const Improvement& improved);

    // The groups a line may take at `position`: one cell of each, the held-back colour's
    // only when no other group is left. When there are more than `limit`, those that leave
    // the largest potential (the summed value of all groups), the best first.
    static std::vector<CellPos> movesAt(const BoardSnapshot& position, int heldBackColour,
                                        int limit = kCellCount);

  private:
    static bool sameGroup(const BoardSnapshot& position, CellPos a, CellPos b);
    std::optional<BestLine> playOutFrom(const BoardSnapshot& position, int heldBackColour,
                                        int smartness, const StopRequest& stop);

    BoardSnapshot start_;
    // Restarted from every position a game is played out from.
    SearchPlayer player_;
};
