#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/BoardSnapshot.h"
#include "storage/RecordTable.h"

// Files that the window tests put on disk for the program or read back from it.
namespace GameFiles {
// A position from its columns, left to right, each listed from the top block down to
// the bottom row ("112" stands three blocks high, the 2 at the bottom).
BoardSnapshot positionFromColumns(const std::vector<std::string>& columns, int score);
std::vector<std::uint8_t> savedGameBytes(const BoardSnapshot& position, std::uint32_t seed);
bool writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path);
// The record file of the program in its working directory.
std::filesystem::path recordFile(const std::filesystem::path& directory);
bool writeRecords(const std::filesystem::path& directory, const RecordTable& table);
std::optional<RecordTable> readRecords(const std::filesystem::path& directory);
}  // namespace GameFiles
