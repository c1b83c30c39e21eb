#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "BoardSnapshot.h"

// The saved-game file: the 324-byte position followed by the layout's seed, 328 bytes.
struct SavedGame {
    static constexpr std::size_t kFileSize = 328;
    static constexpr int kMaxBlocksOfOneColour = 127;

    BoardSnapshot position{};
    std::uint32_t seed = 0;

    std::array<std::uint8_t, kFileSize> toBytes() const;
    // Refuses anything but 328 bytes holding a position that play could have left, with
    // at most kMaxBlocksOfOneColour blocks of any colour.
    static std::optional<SavedGame> fromBytes(std::span<const std::uint8_t> bytes);
    static bool isPlayablePosition(const BoardSnapshot& position);
};
