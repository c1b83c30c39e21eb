#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "CandidateMove.h"
#include "SearchBoard.h"
#include "bitplanes/KnownGroups.h"
#include "bitplanes/PackedBoard.h"
#include "engine/CellPos.h"

// The computer's look-ahead on a SearchBoard. A position is worth its potential, the sum
// of the values of all its groups; a move is worth the best potential reachable after it
// within the depth, and below the first ply only groups near the columns the previous
// trial move changed are tried.
//
// The search runs on bit planes instead of the board's cells. Trial moves are made on
// copies kept per ply, and a position's potential is worked out from the one before it by
// looking only at the groups that blocks fell into or out of. Each ply keeps the groups it
// has filled, so that the moves tried from it find them again without filling. Below the
// root only values count, so a move at the last ply is worked out exactly only when a
// bound shows that it could beat what has been found already; the result is the same as
// without. It allocates nothing once its buffers exist and leaves the board's position and
// history as they were. The board's marks are cleared (the scans start that way) and its colour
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
        // The group's first cell in scan order among those whose column + row is even:
        // its representative.
        std::int16_t evenFirst;
        std::int8_t colour;
        std::int8_t firstColumn;
        std::int8_t lastColumn;
        bool listed;  // a count that wraps to 0 in 8 bits is no candidate
        int value;
    };
    struct Candidate {
        Group group;
        // Kept with the ply's known groups.
        const PackedBoard::Plane* cells;
    };
    // One ply: its position, its potential and the candidates of the window tried there.
    struct Ply {
        PackedBoard board;
        std::uint64_t key = 0;
        int potential = 0;
        // Per colour, the blocks with a neighbour of their colour; set with the candidates.
        std::array<PackedBoard::Plane, kColours> paired;
        KnownGroups known;
        std::array<Candidate, kMaxGroups> candidates;
        int candidateCount = 0;
    };
    // Two look-aheads at once: one to depth + 1 whose windows below the node reach
    // margin - 1 columns beyond a removed group (the narrow tree), one to depth with margin
    // (the wide tree); each with its own window at this node.
    struct BestPair {
        CandidateMove narrow;
        CandidateMove wide;
    };
    // A floor below every potential: nothing is cut off.
    static constexpr int kNoFloor = std::numeric_limits<int>::min();

    void prepare(int depth);
    void loadRoot();
    static Group describe(const PackedBoard::Plane& cells, int n, int colour);
    template <class Visit>
    static void forEachGroup(const PackedBoard& board, Visit visit);
    static int potentialOf(const PackedBoard& board);
    // The candidates of `ply` not of colour `excluded` whose representative lies in columns
    // firstColumn..lastColumn.
    static void listWindow(Ply& ply, int firstColumn, int lastColumn, int excluded);
    // The potential of `after`, `before`'s position with `removed` taken away; when it
    // cannot exceed `floor`, possibly only a bound that does not exceed `floor` either.
    // The new groups filled on the way are kept in `afterKnown` unless it is null.
    static int potentialAfter(Ply& before, const Candidate& removed, const PackedBoard& after,
                              int floor, KnownGroups* afterKnown);
    // The same when no column closed up, so that only falling blocks changed groups.
    static int potentialAfterFall(Ply& before, const Candidate& removed, const PackedBoard& after,
                                  int floor, KnownGroups* afterKnown);
    // The same on the Span words from lo, which hold every block the fall can change.
    template <int Span>
    static int potentialAfterFallIn(Ply& before, const Candidate& removed, const PackedBoard& after,
                                    int floor, KnownGroups* afterKnown, int lo);
    // Makes the move into the next ply: its position, key and potential.
    void enter(int plyIndex, const Candidate& removed);
    // The potential after a move at the last ply, or a bound on it as potentialAfter gives.
    int leafValue(Ply& before, const Candidate& removed, int floor);
    // What a candidate's value must exceed to change the outcome of the call it is in.
    int threshold(int plyIndex, int floor, const CandidateMove& best, int bestFirst,
                  const Group& group) const;
    // Below the root only values matter, and only those above `floor`: a call whose subtree
    // cannot beat it may return any value up to `floor`.
    CandidateMove evaluate(int plyIndex, int depth, int firstColumn, int lastColumn, int margin,
                           int floor);
    BestPair evaluateBoth(int plyIndex, int depth, int narrowFirst, int narrowLast, int wideFirst,
                          int wideLast, int margin, int narrowFloor, int wideFloor);
    CandidateMove greedyFromRoot() const;
    void markRootGroups();

    // Potentials after moves, by position and move: exact, or a bound that did not exceed
    // the floor it was asked for. Positions recur within a look-ahead and from one move
    // to the next. One slot per key's low bits; a newer result takes the slot.
    struct MoveResult {
        std::uint64_t key = 0;
        int value = 0;
        bool exact = false;
    };
    static constexpr std::size_t kResultSlots = std::size_t{1} << 13;
    static std::uint64_t moveKey(const Ply& before, const Candidate& removed);
    MoveResult& resultOf(std::uint64_t key);

    SearchBoard& board_;
    std::vector<MoveResult> moveResults_;
    std::vector<Ply> plies_;
    // Every group of the root position, in no set order.
    std::array<Group, kMaxGroups> rootGroups_;
    int rootGroupCount_ = 0;
    // Cutting off by bounds needs potentials that neither wrap in 16 bits nor count groups
    // that wrap in 8; true unless a position is far from a normal game.
    bool pruning_ = false;
};
