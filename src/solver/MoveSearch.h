#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "CandidateMove.h"
#include "PackedBoard.h"
#include "SearchBoard.h"
#include "engine/CellPos.h"

// The computer's look-ahead on a SearchBoard. A position is worth its potential, the sum
// of the values of all its groups; a move is worth the best potential reachable after it
// within the depth, and below the first ply only groups near the columns the previous
// trial move changed are tried.
//
// The search runs on bit planes instead of the board's cells. Trial moves are made on
// copies kept per ply, and a ply after a trial move takes over the groups of the ply
// before it except those near the changed columns, which are found afresh. So it
// allocates nothing once its buffers exist and leaves the board's position and history
// as they were. The board's marks are cleared (the scans start that way) and its colour
// counts read 0 afterwards, as a restored history entry leaves them.
class MoveSearch {
  public:
    explicit MoveSearch(SearchBoard& board);

    // Appends one candidate per group of two or more blocks, in scan order (leftmost
    // column first, in a column the lowest cell first), and returns their summed value.
    // Marks the groups' cells with 1, as the board's own scan would. Values are 16-bit
    // like the score and wrap like it.
    std::int16_t listMoves(std::vector<CandidateMove>& list);
    std::int16_t potential();
    // Negative depths count as 0.
    CandidateMove evaluateMoves(int depth, int firstColumn, int lastColumn, int margin);
    CandidateMove greedyMove();
    // The move to play; column and row -1 when there is no group at all. Falls back to the
    // greedy move, and then excludes no colour for the rest of the game, when no move
    // raises the potential.
    CellPos chooseMove(int smartness, int firstColumn, int lastColumn, int margin);
    // What the rest of the game could score at most: every colour removed as one group.
    int colourBound();

    static constexpr int kMaxGroups = kCellCount / 2;

  private:
    struct Group {
        // The group's first cell in scan order among those whose column + row is even
        // (its representative), and among the odd ones, which become the even ones when
        // the group moves left by an odd number of columns.
        std::int16_t evenFirst;
        std::int16_t oddFirst;
        std::int8_t colour;
        std::int8_t firstColumn;
        std::int8_t lastColumn;
        bool listed;  // a count that wraps to 0 in 8 bits is no candidate
        int value;
    };
    // One ply: its position and all its groups of two or more blocks, in no set order.
    struct Ply {
        PackedBoard board;
        std::array<Group, kMaxGroups> groups;
        int groupCount = 0;
        int potential = 0;
        // Filled in by sumBySide, per colour: leftOf[c] sums the groups that end before
        // column c - 1, rightOf[c] those that start after column c - 1.
        std::array<std::array<int, kColumns + 2>, kColours> leftOf;
        std::array<std::array<int, kColumns + 2>, kColours> rightOf;
        std::array<int, kColours> colourPotential;
    };

    void prepare(int depth);
    void loadRoot();
    static void analyse(Ply& ply);
    static void sumBySide(Ply& ply);
    static Group describe(const PackedBoard::Plane& cells, int n, int colour);
    // The groups of `after`, the position of `before` with `removed` taken away.
    static void analyseAfter(const Ply& before, const Group& removed, const PackedBoard& after,
                             Ply& next);
    // Only the potential of `after`; `before` must have been through sumBySide.
    static int potentialAfter(const Ply& before, const Group& removed,
                              const PackedBoard::Plane& removedCells, const PackedBoard& after);
    // The summed values of the groups of one colour in `after` that reach columns lo..hi.
    static int valueNear(const PackedBoard& after, int colour, int lo, int hi);
    CandidateMove evaluate(int plyIndex, int depth, int firstColumn, int lastColumn, int margin);
    // Two look-aheads at once: one to depth + 1 whose windows below the node reach
    // margin - 1 columns beyond a removed group (the narrow tree), one to depth with margin
    // (the wide tree); each with its own window at this node.
    struct BestPair {
        CandidateMove narrow;
        CandidateMove wide;
    };
    BestPair evaluateBoth(int plyIndex, int depth, int narrowFirst, int narrowLast, int wideFirst,
                          int wideLast, int margin);
    CandidateMove greedyFromRoot() const;
    void markRootGroups();

    SearchBoard& board_;
    std::vector<Ply> plies_;
};
