#pragma once

#include <array>
#include <limits>

#include "KnownGroups.h"
#include "PackedBoard.h"

// The potential after a move, worked out from the potential before it by looking only at
// the groups that blocks fell into or out of, instead of at every group of the position.
// Asked with a floor, it may stop at a bound that shows the potential cannot exceed it.
class IncrementalPotential {
  public:
    // A floor below every potential: nothing is cut off.
    static constexpr int kNoFloor = std::numeric_limits<int>::min();

    // The position a move is made in, as the look-ahead keeps it.
    struct Before {
        const PackedBoard& board;
        int potential;
        // Per colour, the blocks with a neighbour of their colour.
        const std::array<PackedBoard::Plane, kColours>& paired;
        // Its groups filled so far; the groups filled on the way are added.
        KnownGroups& known;
    };
    // The group the move removes.
    struct Removed {
        const PackedBoard::Plane& cells;
        int firstColumn;
        int lastColumn;
        int value;
    };

    // The potential of `after`, `before`'s position with `removed` taken away; when it
    // cannot exceed `floor`, possibly only a bound that does not exceed `floor` either.
    // The new groups filled on the way are kept in `afterKnown` unless it is null.
    static int after(const Before& before, const Removed& removed, const PackedBoard& after,
                     int floor, KnownGroups* afterKnown);

  private:
    template <int Width>
    class Fall;
    // The same when no column closed up, so that only falling blocks changed groups; on the
    // Width words from firstWord, which hold every block the fall can change.
    template <int Width>
    static int afterFall(const Before& before, const Removed& removed, const PackedBoard& after,
                         int floor, KnownGroups* afterKnown, int firstWord);
};
