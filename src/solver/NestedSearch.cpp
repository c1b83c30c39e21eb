/*
 * Looks for the best line of play from one start position by nesting rollouts. At each position
 * along the current best line, every candidate move is followed by a whole game of the computer's
 * player, and any ending that scores more replaces the line's tail. movesAt lists one move per
 * group, playOutFrom plays the computer's game to the end, and improve walks the line calling
 * both.
 */
#include "NestedSearch.h"

#include "PackedBoard.h"
#include "SolverRun.h"

NestedSearch::NestedSearch(const BoardSnapshot& start)
    : start_(start), rolloutStart_(), player_(rolloutStart_) {}

// Each group of two or more blocks yields one move, at the group's first cell in scan order. The
// held-back colour's groups are offered only when no other colour has one.
std::vector<CellPos> NestedSearch::movesAt(const BoardSnapshot& position, int heldBackColour) {
    PackedBoard board;
    board.load(position);
    std::vector<CellPos> held;
    std::vector<CellPos> others;
    PackedBoard::Plane group;
    for (int colour = 1; colour <= kColours; ++colour) {
        const PackedBoard::Plane& cells = board.plane(colour);
        PackedBoard::Plane seeds = PackedBoard::paired(cells);
        for (int bit = PackedBoard::lowestBit(seeds); bit >= 0;
             bit = PackedBoard::lowestBit(seeds, bit / 64)) {
            PackedBoard::fill(cells, bit, group);
            for (int w = 0; w < PackedBoard::kWords; ++w) {
                // Clearing the whole group from the seeds makes the next lowest bit start a new
                // group.
                seeds[w] &= ~group[w];
            }
            const CellPos cell{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                               static_cast<std::int8_t>(PackedBoard::rowOf(bit))};
            (colour == heldBackColour ? held : others).push_back(cell);
        }
    }
    return others.empty() ? held : others;
}

std::optional<BestLine> NestedSearch::playOut(int heldBackColour, int smartness,
                                              const StopRequest& stop) {
    return playOutFrom(start_, heldBackColour, smartness, stop);
}

std::optional<BestLine> NestedSearch::playOutFrom(const BoardSnapshot& position, int heldBackColour,
                                                  int smartness, const StopRequest& stop) {
    // player_ reads rolloutStart_, so the position must be set before the restart.
    rolloutStart_.setState(position);
    player_.restart(heldBackColour);
    BestLine line;
    while (!player_.noGroupLeft()) {
        // A stop in mid-game yields no line at all, not a partial one.
        if (stop && stop()) {
            return std::nullopt;
        }
        const CellPos move = player_.chooseMove(smartness, SolverRun::kSearchMargin);
        line.moves.push_back(move);
        player_.play(move);
    }
    line.score = player_.score();
    return line;
}

BestLine NestedSearch::improve(const BestLine& seed, int heldBackColour, int smartness,
                               const StopRequest& stop, const Improvement& improved) {
    BestLine best = seed;
    SearchBoard position;
    position.setState(start_);
    std::size_t played = 0;
    // The best line always begins with the moves played so far.
    while (played < best.moves.size()) {
        for (const CellPos& move : movesAt(position.state(), heldBackColour)) {
            SearchBoard after = position;
            after.removeGroup(move.column, move.row);
            after.collapse();
            const auto rest = playOutFrom(after.state(), heldBackColour, smartness, stop);
            if (!rest) {
                return best;
            }
            if (rest->score > best.score) {
                best.score = rest->score;
                // Example: with two moves played and a ten-move best line, a better rest of five
                // moves gives a line of 2 + 1 + 5 = 8 moves.
                best.moves.resize(played);
                best.moves.push_back(move);
                best.moves.insert(best.moves.end(), rest->moves.begin(), rest->moves.end());
                if (improved) {
                    improved(best);
                }
            }
        }
        // The walk follows the line as it was improved at this position, which may differ from the
        // seed.
        const CellPos next = best.moves[played++];
        position.removeGroup(next.column, next.row);
        position.collapse();
    }
    return best;
}
