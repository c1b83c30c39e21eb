/*
 * Reads and writes the record table through AtomicFile at a path fixed when the object is made.
 */
#include "RecordFile.h"

#include <system_error>

RecordFile RecordFile::inCurrentDirectory(AtomicFile::Finisher finish) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(kFileName, error);
    // The relative name is kept and resolves against whatever directory is current later.
    if (error) {
        path = kFileName;
    }
    return RecordFile(std::move(path), std::move(finish));
}

RecordTable RecordFile::read() const {
    // A default-constructed RecordFile has an empty path: it reads as an empty table and refuses
    // to write.
    if (path_.empty()) {
        return RecordTable{};
    }
    const auto bytes = AtomicFile::read(path_, RecordTable::kFileSize);
    if (!bytes) {
        return RecordTable{};
    }
    return RecordTable::fromBytes(bytes->data(), bytes->size());
}

bool RecordFile::write(const RecordTable& table) const {
    if (path_.empty()) {
        return false;
    }
    const auto bytes = table.toBytes();
    return AtomicFile::write(path_, bytes, finish_);
}
