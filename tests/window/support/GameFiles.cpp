/*
 * Builds board positions and saved-game bytes for the window tests and moves them between memory
 * and disk. Column strings become a BoardSnapshot, which SavedGame turns into bytes with a seed.
 * The record helpers pair RecordTable's bytes with tsvetnyak.dat in a given directory. All file
 * access goes through writeBytes and readBytes, so a failed write shows as false and an unreadable
 * file as nullopt.
 */
#include "GameFiles.h"

#include <fstream>
#include <iterator>

#include "storage/SavedGame.h"

namespace GameFiles {

BoardSnapshot positionFromColumns(const std::vector<std::string>& columns, int score) {
    BoardSnapshot position{};
    position.score = static_cast<std::int16_t>(score);
    // The last listed column: 2 for three strings, -1 for none.
    position.lastColumn = static_cast<std::int8_t>(columns.size()) - 1;
    for (int column = 0; column < kColumns; ++column) {
        // Columns past the list stay empty, so their top is kRows and no cell is set.
        const std::string blocks = column < static_cast<int>(columns.size())
                                       ? columns[static_cast<std::size_t>(column)]
                                       : std::string();
        // For "112" the top is kRows - 3; blocks[0] lands on that row and the '2' on row kRows -
        // 1.
        const int top = kRows - static_cast<int>(blocks.size());
        position.columnTop[static_cast<std::size_t>(column)] = static_cast<std::int8_t>(top);
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            position.cell(column, top + static_cast<int>(k)) =
                static_cast<std::int8_t>(blocks[k] - '0');
        }
    }
    return position;
}

std::vector<std::uint8_t> savedGameBytes(const BoardSnapshot& position, std::uint32_t seed) {
    const auto bytes = SavedGame{position, seed}.toBytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write, so a file that did not open also gives false.
    return static_cast<bool>(out);
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path recordFile(const std::filesystem::path& directory) {
    return directory / "tsvetnyak.dat";
}

bool writeRecords(const std::filesystem::path& directory, const RecordTable& table) {
    const auto bytes = table.toBytes();
    return writeBytes(recordFile(directory), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<RecordTable> readRecords(const std::filesystem::path& directory) {
    const auto bytes = readBytes(recordFile(directory));
    // A file of any other size counts as absent and never reaches fromBytes.
    if (!bytes || bytes->size() != RecordTable::kFileSize) {
        return std::nullopt;
    }
    return RecordTable::fromBytes(bytes->data(), bytes->size());
}

}  // namespace GameFiles
