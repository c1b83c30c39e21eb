#pragma once

#include <string>

// Names live in the record file as Windows-1251 bytes; the window works in Unicode.
namespace cp1251 {
// A character without a Windows-1251 form becomes '?'.
std::string fromWide(const std::wstring& text);
std::wstring toWide(const std::string& bytes);
}  // namespace cp1251
