#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One row of the table as the program works with it; the name is Windows-1251 bytes.
struct RecordEntry {
    std::string name;
    std::int16_t score = 0;
    std::uint32_t layoutSeed = 0;

    friend bool operator==(const RecordEntry&, const RecordEntry&) = default;
};

// The ten best results in the 432-byte layout of the record file: all names, then all
// scores, then all seeds. Row 0 is first place.
class RecordTable {
  public:
    static constexpr int kRows = 10;
    static constexpr int kNameBytes = 37;
    static constexpr int kMaxNameLength = kNameBytes - 1;
    static constexpr std::size_t kFileSize = 432;

    RecordTable() = default;

    RecordEntry entry(int row) const;
    void setEntry(int row, const RecordEntry& entry);
    std::string name(int row) const;
    // Stores at most 36 bytes, always followed by a 0 byte.
    void setName(int row, const std::string& name);
    std::int16_t score(int row) const { return scores_[row]; }
    std::uint32_t layoutSeed(int row) const { return layoutSeeds_[row]; }
    bool holdsSeed(std::uint32_t seed) const;

    // Enters a result and returns its 1-based place, or 0 when it does not enter.
    int insertResult(std::int16_t score, std::uint32_t seed);

    std::array<std::uint8_t, kFileSize> toBytes() const;
    // Reads what there is; a short input leaves the missing rows empty.
    static RecordTable fromBytes(const std::uint8_t* bytes, std::size_t size);

    friend bool operator==(const RecordTable&, const RecordTable&) = default;

  private:
    std::array<std::array<char, kNameBytes>, kRows> names_{};
    std::array<std::int16_t, kRows> scores_{};
    std::array<std::uint8_t, 2> filler_{};
    std::array<std::uint32_t, kRows> layoutSeeds_{};
};
