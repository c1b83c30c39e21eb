/*
 * Converts a saved game to and from its fixed byte layout. The layout is a 16-bit score stored low
 * byte first, the last column in use, the column tops from byte 3, the cells from byte 23, a zero
 * byte at 323, and then the seed in bytes 324 to 327, also low byte first. fromBytes reads that
 * layout back and keeps the result only when isPlayablePosition accepts the board, so a buffer of
 * the wrong size or an impossible board gives nullopt.
 */
#include "SavedGame.h"

#include <cstring>

std::array<std::uint8_t, SavedGame::kFileSize> SavedGame::toBytes() const {
    std::array<std::uint8_t, kFileSize> bytes{};
    // For example, a score of 300 (0x012C) is written as 0x2C and then 0x01.
    const auto score = static_cast<std::uint16_t>(position.score);
    bytes[0] = static_cast<std::uint8_t>(score);
    bytes[1] = static_cast<std::uint8_t>(score >> 8);
    bytes[2] = static_cast<std::uint8_t>(position.lastColumn);
    std::memcpy(&bytes[3], position.columnTop.data(), kColumns);
    std::memcpy(&bytes[23], position.cells.data(), kCellCount);
    // fromBytes skips this byte and sets the snapshot's filler to 0 itself.
    bytes[323] = 0;
    for (int b = 0; b < 4; ++b) {
        bytes[324 + b] = static_cast<std::uint8_t>(seed >> (8 * b));
    }
    return bytes;
}

std::optional<SavedGame> SavedGame::fromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kFileSize) {
        return std::nullopt;
    }
    SavedGame game;
    // A set high bit in byte 1 comes back as a negative score through the signed cast.
    game.position.score = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    game.position.lastColumn = static_cast<std::int8_t>(bytes[2]);
    std::memcpy(game.position.columnTop.data(), &bytes[3], kColumns);
    std::memcpy(game.position.cells.data(), &bytes[23], kCellCount);
    game.position.filler = 0;
    // This reads from the highest byte down and shifts left each time, so byte 324 ends up as the
    // lowest byte, as toBytes wrote it.
    for (int b = 3; b >= 0; --b) {
        game.seed = (game.seed << 8) | bytes[324 + b];
    }
    if (!isPlayablePosition(game.position)) {
        return std::nullopt;
    }
    return game;
}

bool SavedGame::isPlayablePosition(const BoardSnapshot& position) {
    const int lastColumn = position.lastColumn;
    // A lastColumn of -1 passes this check; every column then counts as beyond the last in use, so
    // the whole board must be empty.
    if (lastColumn < -1 || lastColumn >= kColumns) {
        return false;
    }
    // The game counts each colour's blocks in a signed byte: more would wrap the count.
    std::array<int, kColours + 1> blocksOfColour{};
    for (int c = 0; c < kColumns; ++c) {
        // Columns beyond the last one in use hold only empty cells; their tops are stale.
        const int top = c <= lastColumn ? position.columnTop[c] : kRows;
        // A column in use needs a top from 0 to kRows-1. A column beyond the last one is given
        // kRows, so the bound grows by one to let it pass.
        if (top < 0 || top >= kRows + (c > lastColumn ? 1 : 0)) {
            return false;
        }
        for (int r = 0; r < kRows; ++r) {
            const int colour = position.cell(c, r);
            // A value of 0 is an empty cell. Any value outside 0..5 refuses the whole board.
            if (colour < 0 || colour > 5) {
                return false;
            }
            // Rows below top must be empty and rows from top on must hold a block. A column whose
            // top is kRows is therefore entirely empty.
            if ((colour != 0) != (r >= top)) {
                return false;
            }
            // The check counts across the whole board, so the 128th block of any one colour
            // refuses the position.
            if (colour != 0 && ++blocksOfColour[colour] > kMaxBlocksOfOneColour) {
                return false;
            }
        }
    }
    return true;
}
