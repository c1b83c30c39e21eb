#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The potentials after moves, by position and move, kept across the look-ahead's calls:
// positions recur within a look-ahead (two orders of the same moves) and from one move of
// the game to the next (the next look-ahead starts one ply down the last one's tree).
//
// What it trades: a fixed table of 8192 slots, one per key's low bits, where a newer
// result simply takes the slot; no chains, no ageing. Keys are 64-bit fingerprints, so two
// positions could in principle share one and hand each other a wrong potential; with the
// few thousand positions a look-ahead meets, that is far less likely than a hardware
// fault, and the plain reference would show it as a different move in the tests. A bound
// is kept as such: it serves only calls whose floor it does not exceed.
class MoveResults {
  public:
    struct Entry {
        // 0 marks an empty slot.
        std::uint64_t key = 0;
        int value = 0;
        // False when `value` is only a bound that did not exceed the floor it was asked for.
        bool exact = false;
    };

    MoveResults() : slots_(kSlots) {}

    // The key of the move that removes the group whose representative cell is at `bit`
    // from the position whose key is `positionKey`; never 0.
    static std::uint64_t keyOf(std::uint64_t positionKey, int bit) {
        return (positionKey ^ (static_cast<std::uint64_t>(bit + 1) * 0x9E37'79B9'7F4A'7C15ull)) | 1;
    }
    // The slot where the key's result is kept, if it still is: compare its key.
    Entry& slotFor(std::uint64_t key) { return slots_[(key >> 1) & (kSlots - 1)]; }

  private:
    static constexpr std::size_t kSlots = std::size_t{1} << 13;
    std::vector<Entry> slots_;
};
