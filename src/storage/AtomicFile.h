#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Whole-file reads and writes. A write goes to a temporary file beside the target and
// then replaces it, so a failed or interrupted write never destroys the file that was there.
class AtomicFile {
  public:
    // Called on the finished temporary file before it replaces the target (the Windows
    // front end uses it to set the hidden attribute). Returning false abandons the write.
    using Finisher = std::function<bool(const std::filesystem::path&)>;

    static bool write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      const Finisher& finish = {});
    // Reads at most limit bytes; nullopt when the file cannot be opened or read.
    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& source,
                                                         std::size_t limit);
};
