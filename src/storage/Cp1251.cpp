/*
 * Converts between UTF-16 text and Windows-1251 bytes. ASCII and one contiguous block map by
 * arithmetic, and the other 64 bytes map through a table that encoding searches in reverse.
 */
#include "Cp1251.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xBF; 0x98 is unassigned. 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char byteFor(char32_t code) {
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    if (code >= 0x0410 && code <= 0x044F) {
        // U+0410 gives 0xC0, and U+044F gives 0xFF.
        return static_cast<char>(0xC0 + (code - 0x0410));
    }
    // Linear search in which table index i stands for byte 0x80 + i; the 0xFFFD entry is skipped,
    // so U+FFFD becomes '?' and not the unassigned byte.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == code && code != 0xFFFD) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

namespace cp1251 {

std::string fromWide(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = static_cast<char32_t>(text[i]);
        // On Windows wchar_t is UTF-16: a surrogate pair is one character, and one '?'.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() &&
            static_cast<char32_t>(text[i + 1]) >= 0xDC00 &&
            static_cast<char32_t>(text[i + 1]) <= 0xDFFF) {
            ++i;
            // 0x10000 lies outside ASCII, the block and the table, so byteFor turns the whole pair
            // into one '?'.
            code = 0x10000;
        }
        bytes.push_back(byteFor(code));
    }
    return bytes;
}

std::wstring toWide(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(static_cast<wchar_t>(byte));
        } else if (byte >= 0xC0) {
            // This is the inverse of byteFor's block: 0xC0 gives U+0410, and 0xFF gives U+044F.
            text.push_back(static_cast<wchar_t>(0x0410 + (byte - 0xC0)));
        } else {
            // Every byte from 0x80 to 0xBF has a table entry, so every byte decodes to some
            // character.
            text.push_back(static_cast<wchar_t>(kUpperHalf[byte - 0x80]));
        }
    }
    return text;
}

}  // namespace cp1251
