#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "CandidateMove.h"
#include "MoveResults.h"
#include "SearchBoard.h"
#include "bitplanes/IncrementalPotential.h"
#include "bitplanes/KnownGroups.h"
#include "bitplanes/PackedBoard.h"
#include "engine/CellPos.h"

// The computer's look-ahead on a SearchBoard. A position is worth its potential, the sum
// of the values of all its groups; a move is worth the best potential reachable after it
// within the depth, and below the first ply only groups within the column range of the
// previous trial move (its columns and the margin on each side) are tried.
//
// The search runs on bit planes instead of the board's cells. Trial moves are made on
// copies kept per ply, and a position's potential is worked out from the one before it by
// looking only at the groups that blocks fell into or out of (IncrementalPotential). Each
// ply keeps the groups it has filled, so that the moves tried from it find them again
// without filling. Below the root only values count, so a move at the last ply is worked
// out exactly only when a bound shows that it could beat what has been found already; the
// result is the same as without. It allocates nothing once its buffers exist and leaves
// the board's position and history as they were. The board's marks are cleared (the scans
// start that way) and its colour counts read 0 afterwards, as a restored history entry
// leaves them.
class MoveSearch {
  public:
    explicit MoveSearch(SearchBoard& board);

    // Appends one candidate per group of two or more blocks, in scan order (leftmost
    // column first, in a column the lowest cell first), and returns their summed value.
    // Marks the groups' cells as the board's own scan would. Values are 16-bit like the
    // score and wrap like it.
    std::int16_t listMoves(std::vector<CandidateMove>& list);
    std::int16_t potential();
    // Negative depths count as 0.
    CandidateMove evaluateMoves(int depth, int firstColumn, int lastColumn, int margin);
    CandidateMove greedyMove();
    // The move to play; column and row -1 when there is no group at all. Falls back to the
    // greedy move, and then holds no colour back for the rest of the game, when no move
    // raises the potential.
    CellPos chooseMove(int smartness, int firstColumn, int lastColumn, int margin);
    // What the rest of the game could score at most: every colour removed as one group.
    int colourBound();

    static constexpr int kMaxGroups = kCellCount / 2;

  private:
    // What the search needs to know of a group it may remove.
    struct GroupSummary {
        // The group's first cell in scan order among those whose column + row is even:
        // its representative, as a bit of the packed board.
        std::int16_t evenFirst;
        std::int8_t colour;
        std::int8_t firstColumn;
        std::int8_t lastColumn;
        bool listed;  // a count that wraps to 0 in 8 bits is no candidate
        int value;
    };
    struct Candidate {
        GroupSummary group;
        // Kept with the ply's known groups.
        const PackedBoard::Plane* cells;
    };
    // One ply: its position, its potential and the candidates of the column range tried
    // there.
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
    // The best candidate of a call so far. Among equal values the one earliest in scan
    // order wins, so that the fast search picks what the plain scan would.
    struct Best {
        CandidateMove move;
        // The representative's bit, which orders candidates as the scan meets them.
        int first = 0;

        static Best none(int potential);
        // A move is held and a candidate at `bit` comes before it in scan order.
        bool comesAfter(int bit) const { return move.isMove() && bit < first; }
        // A candidate at `bit` worth `value` would take its place.
        bool beatenBy(int value, int bit) const {
            return value > move.value || (value == move.value && comesAfter(bit));
        }
        void take(int bit, int value);
    };
    // Two look-aheads at once: one to depth + 1 whose column ranges below the node reach
    // margin - 1 columns beyond a removed group (the narrow tree), one to depth with margin
    // (the wide tree); each with its own column range at this node.
    struct BestPair {
        Best narrow;
        Best wide;
    };
    // The values one candidate reaches in the two trees, and the floors they must beat.
    struct ValuePair {
        int narrow;
        int wide;
    };
    static constexpr int kNoFloor = IncrementalPotential::kNoFloor;

    void prepare(int depth);
    void loadRoot();
    static GroupSummary describe(const PackedBoard::Plane& cells, int n, int colour);
    // The candidates of `ply` not of colour `excluded` whose representative lies in columns
    // firstColumn..lastColumn.
    static void listCandidates(Ply& ply, int firstColumn, int lastColumn, int excluded);
    static IncrementalPotential::Before before(Ply& ply);
    static IncrementalPotential::Removed removal(const Candidate& removed);
    // Makes the move into the next ply: its position, key and potential.
    void enter(int plyIndex, const Candidate& removed);
    // The potential after a move at the last ply, or a bound on it as IncrementalPotential
    // gives.
    int leafValue(Ply& before, const Candidate& removed, int floor);
    // What a candidate's value must exceed to change the outcome of the call it is in.
    int threshold(int plyIndex, int floor, const Best& best, const GroupSummary& group) const;
    // Below the root only values matter, and only those above `floor`: a call whose subtree
    // cannot beat it may return any value up to `floor`.
    CandidateMove evaluate(int plyIndex, int depth, int firstColumn, int lastColumn, int margin,
                           int floor);
    BestPair evaluateBoth(int plyIndex, int depth, int narrowFirst, int narrowLast, int wideFirst,
                          int wideLast, int margin, int narrowFloor, int wideFloor);
    // One candidate of evaluateBoth in both trees; `inNarrow` when it lies in the narrow
    // tree's column range too.
    ValuePair valuesInBoth(int plyIndex, int depth, const Candidate& candidate, bool inNarrow,
                           int margin, ValuePair mustBeat);
    CandidateMove greedyFromRoot() const;
    void markRootGroups();

    SearchBoard& board_;
    MoveResults moveResults_;
    std::vector<Ply> plies_;
    // Every group of the root position, in no set order.
    std::array<GroupSummary, kMaxGroups> rootGroups_;
    int rootGroupCount_ = 0;
    // Cutting off by bounds needs potentials that neither wrap in 16 bits nor count groups
    // that wrap in 8; true unless a position is far from a normal game.
    bool pruning_ = false;
};
