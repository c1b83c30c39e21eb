/*
 * Holds the nested search's three steps: listing and ranking the moves at a position, playing a
 * game out with the one shared SearchPlayer, and improving a line by trying moves at each of its
 * positions. improve calls movesAt for the moves to try and playOutFrom for the game after each,
 * and keeps a new tail only when the whole game scores higher. Every play-out restarts player_
 * from its own position, so no earlier game's state carries over. sameGroup keeps improve from
 * replaying the move its own line already takes next.
 */
#include "NestedSearch.h"

#include <algorithm>
#include <utility>

#include "solver/lookahead/SearchBoard.h"
#include "solver/lookahead/bitplanes/GroupWalk.h"
#include "solver/lookahead/bitplanes/PackedBoard.h"
#include "solver/run/SolverRun.h"

NestedSearch::NestedSearch(const BoardSnapshot& start) : start_(start), player_(start) {}

std::vector<CellPos> NestedSearch::movesAt(const BoardSnapshot& position, int heldBackColour,
                                           int limit) {
    PackedBoard board;
    board.load(position);
    struct Move {
        CellPos cell;
        PackedBoard::Plane group;
        int colour;
    };
    std::vector<Move> held;
    std::vector<Move> others;
    groupWalk::forEachGroup(board, [&](int colour, const PackedBoard::Plane& group, int, int bit) {
        const CellPos cell{static_cast<std::int8_t>(PackedBoard::columnOf(bit)),
                           static_cast<std::int8_t>(PackedBoard::rowOf(bit))};
        (colour == heldBackColour ? held : others).push_back(Move{cell, group, colour});
    });
    // When only the held-back colour's groups are left they become the moves; with no groups at
    // all the result is empty.
    std::vector<Move>& moves = others.empty() ? held : others;
    std::vector<std::pair<int, CellPos>> ranked;
    for (const Move& move : moves) {
        int value = 0;
        // The costly ranking runs only when moves must be cut; otherwise every value stays 0. For
        // example, with 5 moves and a limit of 3, each move is removed from a copy and the 3
        // leaving the largest potential are kept.
        if (static_cast<int>(moves.size()) > limit) {
            PackedBoard after = board;
            after.remove(move.colour, move.group);
            value = groupWalk::potentialOf(after);
        }
        ranked.push_back({value, move.cell});
    }
    // Stable, so moves of equal value, and all of them when unranked, keep the group walk's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<CellPos> cells;
    for (std::size_t i = 0; i < ranked.size() && static_cast<int>(i) < limit; ++i) {
        cells.push_back(ranked[i].second);
    }
    return cells;
}

bool NestedSearch::sameGroup(const BoardSnapshot& position, CellPos a, CellPos b) {
    const int colour = position.cell(a.column, a.row);
    if (colour != position.cell(b.column, b.row)) {
        return false;
    }
    PackedBoard board;
    board.load(position);
    PackedBoard::Plane group;
    // Filling from a's cell gives a's whole group, so b lies in it only when both cells are one
    // group; the colour test above spares the fill.
    PackedBoard::fill(board.plane(colour), PackedBoard::bitOf(a.column, a.row), group);
    const int bit = PackedBoard::bitOf(b.column, b.row);
    return (group[bit / 64] >> (bit % 64) & 1) != 0;
}

std::optional<BestLine> NestedSearch::playOut(int heldBackColour, int smartness,
                                              const StopRequest& stop) {
    return playOutFrom(start_, heldBackColour, smartness, stop);
}

std::optional<BestLine> NestedSearch::playOutFrom(const BoardSnapshot& position, int heldBackColour,
                                                  int smartness, const StopRequest& stop) {
    player_.setStart(position);
    player_.restart(heldBackColour);
    BestLine line;
    while (!player_.noGroupLeft()) {
        // A stopped game yields nothing rather than a partial line, so improve never keeps an
        // incomplete game.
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

BestLine NestedSearch::improve(const BestLine& startLine, int heldBackColour, int smartness,
                               int movesTried, const StopRequest& stop,
                               const Improvement& improved) {
    BestLine best = startLine;
    SearchBoard position;
    position.setState(start_);
    std::size_t played = 0;
    // Once this search has found a line, the rest of it is what the computer plays after
    // its next move, so playing that move out again would mostly repeat it.
    bool ownLine = false;
    // The best line always begins with the moves played so far.
    while (played < best.moves.size()) {
        for (const CellPos& move : movesAt(position.state(), heldBackColour, movesTried)) {
            if (ownLine && sameGroup(position.state(), move, best.moves[played])) {
                continue;
            }
            SearchBoard after = position;
            after.removeGroup(move.column, move.row);
            after.collapse();
            const auto rest = playOutFrom(after.state(), heldBackColour, smartness, stop);
            // best is only ever replaced by a whole line, so returning here still gives a complete
            // line.
            if (!rest) {
                return best;
            }
            // Only a strictly higher score replaces the line; on a tie the earlier line stays.
            if (rest->score > best.score) {
                best.score = rest->score;
                // With 2 moves played, the new line is those 2 moves, then this move, then the
                // rest of its game; the old tail is dropped.
                best.moves.resize(played);
                best.moves.push_back(move);
                best.moves.insert(best.moves.end(), rest->moves.begin(), rest->moves.end());
                ownLine = true;
                if (improved) {
                    improved(best);
                }
            }
        }
        // The line goes on along best as it now stands, which may have just changed length; the
        // loop ends once every position on it has been tried.
        const CellPos next = best.moves[played++];
        position.removeGroup(next.column, next.row);
        position.collapse();
    }
    return best;
}
