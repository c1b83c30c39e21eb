/*
 * Writes go to a ".tmp" sibling, which is renamed over the target only after the write, the flush
 * and the finisher all succeed; reads return at most a given number of bytes.
 */
#include "AtomicFile.h"

#include <fstream>
#include <system_error>

bool AtomicFile::write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                       const Finisher& finish) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::error_code error;
    // A temporary file left by an interrupted write may carry the hidden attribute, which
    // Windows refuses to truncate; it holds nothing of value, so it goes first.
    std::filesystem::remove(temporary, error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Failure leaves a partial temporary file, so it is removed.
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    if (finish && !finish(temporary)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The error_code overload clears error on success, so the ignored removal above cannot fail
    // this check.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> AtomicFile::read(const std::filesystem::path& source,
                                                          std::size_t limit) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // A short file sets failbit at end of file, which is not a failure; only bad() counts as one.
    if (in.bad()) {
        return std::nullopt;
    }
    // A 400-byte file read with limit 432 gives 400 bytes; a longer file gives only its first
    // limit bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}
