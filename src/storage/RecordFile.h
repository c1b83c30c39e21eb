#pragma once

#include <filesystem>

#include "AtomicFile.h"
#include "RecordTable.h"

// Where the record table lives on disk. The place is fixed once, at start-up, so that a
// file dialog that changes the current directory cannot send the table elsewhere.
class RecordFile {
  public:
    static constexpr const char* kFileName = "tsvetnyak.dat";

    RecordFile() = default;
    explicit RecordFile(std::filesystem::path path, AtomicFile::Finisher finish = {})
        : path_(std::move(path)), finish_(std::move(finish)) {}
    // "tsvetnyak.dat" in the current directory, made absolute now.
    static RecordFile inCurrentDirectory(AtomicFile::Finisher finish = {});

    const std::filesystem::path& path() const { return path_; }
    // A missing or unreadable file is an empty table.
    RecordTable read() const;
    bool write(const RecordTable& table) const;

  private:
    std::filesystem::path path_;
    AtomicFile::Finisher finish_;
};
