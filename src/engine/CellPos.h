#pragma once

#include <cstdint>

// A cell of the board as two signed bytes, column then row; also the unit of a move.
struct CellPos {
    std::int8_t column;
    std::int8_t row;

    friend bool operator==(const CellPos&, const CellPos&) = default;
};

static_assert(sizeof(CellPos) == 2);
