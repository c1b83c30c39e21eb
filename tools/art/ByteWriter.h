/*
 * Collects bytes for file headers and data. Each wider field is split into lower-order bytes
 * first, and take hands the whole buffer over.
 */
#pragma once

#include <cstdint>
#include <vector>

// Appends little-endian fields, the byte order of every Windows file header.
class ByteWriter {
  public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    // 0x1234 is written as 0x34 then 0x12.
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    // Negative values keep their two's-complement bytes.
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    std::size_t size() const { return bytes_.size(); }
    // Moves the bytes out, so it is meant to be called once, at the end.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};
