#pragma once

#include <cstdint>
#include <string_view>

// The number of a layout, that is its seed, as a player reads it and types it: plain
// decimal digits from 0 to 4294967295. The same number deals the same layout everywhere,
// in the game and in the analysis tool alike.
class LayoutNumber {
  public:
    // Why a typed text names no layout.
    enum class Problem { none, empty, notDigits, tooLarge };
    static constexpr std::uint32_t kLargest = 4294967295u;

    // Spaces before and after the digits do not count; anything else but digits does.
    static LayoutNumber parse(std::wstring_view typed);

    bool valid() const { return problem_ == Problem::none; }
    Problem problem() const { return problem_; }
    // Meaningful only when valid.
    std::uint32_t seed() const { return seed_; }

  private:
    LayoutNumber(std::uint32_t seed, Problem problem) : seed_(seed), problem_(problem) {}

    std::uint32_t seed_ = 0;
    Problem problem_ = Problem::none;
};
