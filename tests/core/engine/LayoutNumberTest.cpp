/*
 * Tests LayoutNumber::parse on wide strings. Surrounding whitespace, including a no-break space
 * and line endings, is ignored, and leading zeros are allowed. Signs, inner spaces, points and
 * non-ASCII digits give notDigits, and blank input gives empty. Values above the 32-bit unsigned
 * maximum give tooLarge, however the digits are padded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LayoutNumber.h"

namespace {

using Problem = LayoutNumber::Problem;

struct Case {
    std::wstring typed;
    Problem problem;
    std::uint32_t seed;
};

// Narrows the text for the trace: non-ASCII characters become '?', and quotes keep blank input
// visible.
std::string shown(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t character : text) {
        narrow += character < 128 ? static_cast<char>(character) : '?';
    }
    return "\"" + narrow + "\"";
}

TEST(LayoutNumberTest, ReadsDigitsAndRefusesEverythingElse) {
    // 4294967295 is the largest 32-bit unsigned value and 4294967296 is one more. The zero-padded
    // case shows that the limit applies to the value, not the length.
    const Case cases[] = {
        {L"0", Problem::none, 0},
        {L"12345", Problem::none, 12345},
        {L"4294967295", Problem::none, 4294967295u},
        {L"  77\t", Problem::none, 77},
        {L"\u00A0 19 \r\n", Problem::none, 19},
        {L"007", Problem::none, 7},
        {L"000000000000000000000004294967295", Problem::none, 4294967295u},
        {L"", Problem::empty, 0},
        {L"   ", Problem::empty, 0},
        {L"abc", Problem::notDigits, 0},
        {L"12a", Problem::notDigits, 0},
        {L"-5", Problem::notDigits, 0},
        {L"+5", Problem::notDigits, 0},
        {L"1 2", Problem::notDigits, 0},
        {L"1.5", Problem::notDigits, 0},
        {L"12\u0663", Problem::notDigits, 0},
        {L"\uFF11\uFF12", Problem::notDigits, 0},
        {L"4294967296", Problem::tooLarge, 0},
        {L"9999999999", Problem::tooLarge, 0},
        {L"123456789012345678901234567890", Problem::tooLarge, 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(shown(expected.typed));
        const LayoutNumber number = LayoutNumber::parse(expected.typed);
        EXPECT_EQ(number.problem(), expected.problem);
        EXPECT_EQ(number.valid(), expected.problem == Problem::none);
        if (number.valid()) {
            // The seed is compared only when parsing succeeded.
            EXPECT_EQ(number.seed(), expected.seed);
        }
    }
}

}  // namespace
