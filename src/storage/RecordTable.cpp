/*
 * Keeps ten rows sorted by score with at most one row per layout seed, and maps the rows to and
 * from the fixed 432-byte file layout.
 */
#include "RecordTable.h"

#include <algorithm>
#include <cstring>

namespace {
// Names take 10 × 37 = 370 bytes, then ten 2-byte scores run to 390, then two filler bytes, then
// ten 4-byte seeds from 392 to 432.
constexpr std::size_t kScoresOffset = 370;
constexpr std::size_t kFillerOffset = 390;
constexpr std::size_t kSeedsOffset = 392;
}  // namespace

RecordEntry RecordTable::entry(int row) const {
    return RecordEntry{name(row), scores_[row], layoutSeeds_[row]};
}

void RecordTable::setEntry(int row, const RecordEntry& entry) {
    setName(row, entry.name);
    scores_[row] = entry.score;
    layoutSeeds_[row] = entry.layoutSeed;
}

std::string RecordTable::name(int row) const {
    const auto& bytes = names_[row];
    // Only the first 36 bytes are searched, so a stored name with no 0 byte still stops at 36
    // bytes.
    const char* end = std::find(bytes.data(), bytes.data() + kMaxNameLength, '\0');
    return std::string(bytes.data(), end);
}

void RecordTable::setName(int row, const std::string& name) {
    auto& bytes = names_[row];
    bytes.fill('\0');
    std::memcpy(bytes.data(), name.data(), std::min<std::size_t>(name.size(), kMaxNameLength));
}

bool RecordTable::holdsSeed(std::uint32_t seed) const {
    return std::find(layoutSeeds_.begin(), layoutSeeds_.end(), seed) != layoutSeeds_.end();
}

int RecordTable::insertResult(std::int16_t score, std::uint32_t seed) {
    // A score not above the last row's cannot enter.
    if (score <= scores_[kRows - 1]) {
        return 0;
    }
    // A row for the same layout is replaced by a better result and blocks an equal or
    // lower one. Row 9 is not searched: it drops out anyway.
    int i = kRows - 2;
    for (int row = kRows - 2; row >= 0; --row) {
        if (layoutSeeds_[row] == seed) {
            if (score <= scores_[row]) {
                return 0;
            }
            // Shifting starts just above the seed's old row, so that row is overwritten and the
            // rows after it stay; without a match, row 8 shifts into row 9 and row 9 drops.
            i = row - 1;
            break;
        }
    }
    // A new result lands below rows with an equal score: with 100 and 90 in rows 0 and 1, a score
    // of 95 stops at i = 0, fills row 1 and returns place 2.
    while (i >= 0 && score > scores_[i]) {
        names_[i + 1] = names_[i];
        scores_[i + 1] = scores_[i];
        layoutSeeds_[i + 1] = layoutSeeds_[i];
        --i;
    }
    setEntry(i + 1, RecordEntry{"?", score, seed});
    return i + 2;
}

std::array<std::uint8_t, RecordTable::kFileSize> RecordTable::toBytes() const {
    std::array<std::uint8_t, kFileSize> bytes{};
    for (int row = 0; row < kRows; ++row) {
        std::memcpy(&bytes[static_cast<std::size_t>(row) * kNameBytes], names_[row].data(),
                    kNameBytes);
        // Scores are written little-endian as 16-bit two's complement, so -1 becomes FF FF; seeds
        // are written little-endian in four bytes.
        const auto score = static_cast<std::uint16_t>(scores_[row]);
        bytes[kScoresOffset + 2 * row] = static_cast<std::uint8_t>(score);
        bytes[kScoresOffset + 2 * row + 1] = static_cast<std::uint8_t>(score >> 8);
        for (int b = 0; b < 4; ++b) {
            bytes[kSeedsOffset + 4 * row + b] =
                static_cast<std::uint8_t>(layoutSeeds_[row] >> (8 * b));
        }
    }
    bytes[kFillerOffset] = filler_[0];
    bytes[kFillerOffset + 1] = filler_[1];
    return bytes;
}

RecordTable RecordTable::fromBytes(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::uint8_t, kFileSize> full{};
    std::memcpy(full.data(), bytes, std::min(size, kFileSize));
    RecordTable table;
    for (int row = 0; row < kRows; ++row) {
        // A row is taken only when the file holds all of it (its seed comes last); the
        // rest of a short file stays as empty rows.
        if (kSeedsOffset + 4 * row + 4 > size) {
            break;
        }
        std::memcpy(table.names_[row].data(), &full[static_cast<std::size_t>(row) * kNameBytes],
                    kNameBytes);
        table.scores_[row] = static_cast<std::int16_t>(full[kScoresOffset + 2 * row] |
                                                       (full[kScoresOffset + 2 * row + 1] << 8));
        std::uint32_t seed = 0;
        for (int b = 3; b >= 0; --b) {
            seed = (seed << 8) | full[kSeedsOffset + 4 * row + b];
        }
        table.layoutSeeds_[row] = seed;
    }
    // The filler comes from the zero-padded copy, so it reads as 0 when the input ends before byte
    // 390.
    table.filler_ = {full[kFillerOffset], full[kFillerOffset + 1]};
    return table;
}
