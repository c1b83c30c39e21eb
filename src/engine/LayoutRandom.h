#pragma once

#include <cstdint>

// The linear congruential generator of the Microsoft C runtime. Layouts must come out the
// same for a seed on every run and every machine, because the record table stores seeds.
class LayoutRandom {
  public:
    void seed(std::uint32_t value) { state_ = value; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 32767u);
    }

  private:
    std::uint32_t state_ = 1;
};
