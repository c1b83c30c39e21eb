// The program file's version resource, read the way the file's properties read it.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"

namespace {

class VersionTest : public ::testing::Test {
  protected:
    // Runs before each test. A size of 0 means there is no version block, which stops the test;
    // otherwise the whole block is copied into block_ for the VerQueryValueW calls below.
    void SetUp() override {
        const std::wstring path = ProgramUnderTest::programPath();
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "the program has no version resource";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
    }

    std::optional<std::wstring> text(const std::wstring& block, const std::wstring& name) {
        const std::wstring query = L"\\StringFileInfo\\" + block + L"\\" + name;
        void* value = nullptr;
        UINT length = 0;
        // A missing key and a key with an empty value both give nullopt.
        if (!VerQueryValueW(block_.data(), query.c_str(), &value, &length) || length == 0) {
            return std::nullopt;
        }
        // The text is taken up to its null terminator; length is used only to reject empty values.
        return std::wstring(static_cast<const wchar_t*>(value));
    }

    std::vector<char> block_;
};

TEST_F(VersionTest, FileAndProductAreVersion105) {
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", &value, &length));
    // The root query "\\" yields the VS_FIXEDFILEINFO. The size check keeps the field reads inside
    // the returned data, and 0xFEEF04BD is that structure's signature.
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(5, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(5, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionTest, TheTextsAreRussian) {
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Each translation entry is two WORDs, a language ID and then a code page, so four bytes hold
    // the first entry.
    ASSERT_GE(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0419) << "not the Russian language";
    EXPECT_EQ(translation[1], 1200) << "not Unicode";

    // The StringFileInfo block name is the language and code page in hex: 0x0419, then 1200 =
    // 0x04B0.
    const std::wstring russian = L"041904B0";
    const std::pair<const wchar_t*, std::wstring> texts[] = {
        {L"ProductName", L"Цветняк"},
        {L"ProductVersion", L"1.05"},
        {L"FileVersion", L"1.05"},
        {L"FileDescription", L"Цветняк — игра-головоломка"},
    };
    for (const auto& [name, expected] : texts) {
        const auto shown = text(russian, name);
        ASSERT_TRUE(shown.has_value()) << "no " << std::string(name, name + wcslen(name));
        EXPECT_EQ(*shown, expected);
    }
}

}  // namespace
