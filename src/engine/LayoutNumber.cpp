#include "LayoutNumber.h"

namespace {
// What may surround a number copied from a message or a web page: spaces, tabs, line
// breaks and the no-break space.
bool isSpace(wchar_t character) {
    return character == L' ' || character == L'\t' || character == L'\r' || character == L'\n' ||
           character == L'\u00A0';
}
}  // namespace

LayoutNumber LayoutNumber::parse(std::wstring_view typed) {
    while (!typed.empty() && isSpace(typed.front())) {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && isSpace(typed.back())) {
        typed.remove_suffix(1);
    }
    if (typed.empty()) {
        return LayoutNumber(0, Problem::empty);
    }
    for (const wchar_t character : typed) {
        if (character < L'0' || character > L'9') {
            return LayoutNumber(0, Problem::notDigits);
        }
    }
    // Leading zeros may make the text as long as it likes; the value stops at the limit.
    std::uint64_t value = 0;
    for (const wchar_t character : typed) {
        value = value * 10 + static_cast<std::uint64_t>(character - L'0');
        if (value > kLargest) {
            return LayoutNumber(0, Problem::tooLarge);
        }
    }
    return LayoutNumber(static_cast<std::uint32_t>(value), Problem::none);
}
