#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr int kCellCount = kColumns * kRows;
constexpr int kColours = 5;

// The position as the undo history and the saved-game file hold it, byte for byte. It lives
// with the file formats so that storage needs nothing of the engine: the engine plays on
// this record and keeps its records and saved games through storage, never the reverse.
struct BoardSnapshot {
    std::int16_t score;
    std::int8_t lastColumn;
    std::array<std::int8_t, kColumns> columnTop;
    std::array<std::int8_t, kCellCount> cells;
    std::uint8_t filler;

    static constexpr int index(int column, int row) { return column * kRows + row; }
    std::int8_t& cell(int column, int row) { return cells[index(column, row)]; }
    std::int8_t cell(int column, int row) const { return cells[index(column, row)]; }

    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

static_assert(sizeof(BoardSnapshot) == 324);
static_assert(offsetof(BoardSnapshot, score) == 0);
static_assert(offsetof(BoardSnapshot, lastColumn) == 2);
static_assert(offsetof(BoardSnapshot, columnTop) == 3);
static_assert(offsetof(BoardSnapshot, cells) == 23);
static_assert(offsetof(BoardSnapshot, filler) == 323);
