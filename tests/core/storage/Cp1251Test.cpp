/*
 * Checks CP1251 conversion both ways: a Russian string survives wide to bytes to wide, a character
 * the code page lacks becomes '?', one wide character becomes one byte, and every byte from 0x80
 * to 0xFF except 0x98 survives bytes to wide to bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/Cp1251.h"

namespace {

TEST(Cp1251Test, RussianTextRoundTripsAndUnknownBecomesQuestionMark) {
    const std::wstring name = L"Ёжик в тумане №1 «ё»";
    const std::string bytes = cp1251::fromWide(name);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xA8);  // Ё
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE6);  // ж
    EXPECT_EQ(cp1251::toWide(bytes), name);
    EXPECT_EQ(cp1251::fromWide(L"a\u4E2Db"), "a?b");
    EXPECT_EQ(cp1251::fromWide(std::wstring(1, wchar_t(0x20AC))), "\x88");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0x98) {
            continue;
        }
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(cp1251::fromWide(cp1251::toWide(one)), one) << byte;
    }
}

}  // namespace
