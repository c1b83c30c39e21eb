#pragma once

#include <cstdint>

// A group the search may remove, by its representative cell, with the value the search
// gave it. Column and row -1 (255 as bytes) mean no move.
struct CandidateMove {
    std::int8_t column;
    std::int8_t row;
    std::int16_t value;

    static constexpr std::int8_t kNone = -1;
    bool isMove() const { return column != kNone; }

    friend bool operator==(const CandidateMove&, const CandidateMove&) = default;
};

static_assert(sizeof(CandidateMove) == 4);
