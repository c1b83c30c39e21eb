// The look with shapes on the blocks: switched with its item in the window's system menu
// (opened with Alt+Space), shown on the board and the swatches, and remembered for the
// user across a restart of the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "ProgramFixture.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "app/CellPictures.h"
#include "app/UserSettings.h"
#include "resource.h"

namespace {

constexpr int kCell = Game::kCellSize;
using Pictures = std::array<Raster, Game::kPictureCount>;

Pictures picturesFromProgram(bool shapes) {
    Pictures pictures;
    HMODULE program =
        LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        return pictures;
    }
    for (int i = 0; i < Game::kPictureCount; ++i) {
        auto bitmap = static_cast<HBITMAP>(
            LoadImageW(program, MAKEINTRESOURCEW(CellPictures::resourceId(i, shapes)), IMAGE_BITMAP,
                       0, 0, LR_CREATEDIBSECTION));
        pictures[static_cast<std::size_t>(i)] = CellPictures::fromBitmap(bitmap);
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    FreeLibrary(program);
    return pictures;
}

// Every cell of the board on the screen shows one of the pictures, and the five colours'
// pictures all show somewhere.
bool boardDrawnWith(HWND board, const Pictures& pictures) {
    const Raster screen = ScreenPixels::captureClient(board);
    if (screen.width() < kColumns * kCell || screen.height() < kRows * kCell) {
        return false;
    }
    std::array<bool, Game::kPictureCount> seen{};
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            bool matched = false;
            for (int i = 0; i < Game::kPictureCount && !matched; ++i) {
                const Raster& picture = pictures[static_cast<std::size_t>(i)];
                bool same = true;
                for (int y = 0; y < kCell && same; ++y) {
                    for (int x = 0; x < kCell && same; ++x) {
                        same = screen.pixel(column * kCell + x, row * kCell + y) ==
                               picture.pixel(x, y);
                    }
                }
                if (same) {
                    matched = true;
                    seen[static_cast<std::size_t>(i)] = true;
                }
            }
            if (!matched) {
                return false;
            }
        }
    }
    return seen[1] && seen[2] && seen[3] && seen[4] && seen[5];
}

// The five swatches above the colour counters show the colours' pictures.
bool swatchesShow(HWND mainWindow, const Pictures& pictures) {
    int matched = 0;
    for (HWND swatch : WindowQueries::childrenWithId(mainWindow, IDC_SWATCH)) {
        const Raster shown = ScreenPixels::captureClient(swatch);
        for (int colour = 1; colour <= kColours; ++colour) {
            matched += shown == pictures[static_cast<std::size_t>(colour)] ? 1 : 0;
        }
    }
    return matched == kColours;
}

class ShapesLookTest : public ProgramFixture {
  protected:
    void SetUp() override {
        // Every test starts in the default look; the user's own choice comes back at the end.
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, UserSettings::kKey, UserSettings::kShapesValue,
                         RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS) {
            saved = value;
        }
        RegDeleteKeyValueW(HKEY_CURRENT_USER, UserSettings::kKey, UserSettings::kShapesValue);
        plain = picturesFromProgram(false);
        shaped = picturesFromProgram(true);
        ProgramFixture::SetUp();
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        if (saved) {
            RegSetKeyValueW(HKEY_CURRENT_USER, UserSettings::kKey, UserSettings::kShapesValue,
                            REG_DWORD, &*saved, sizeof *saved);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, UserSettings::kKey, UserSettings::kShapesValue);
        }
    }

    std::optional<DWORD> storedChoice() const {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, UserSettings::kKey, UserSettings::kShapesValue,
                         RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return value;
    }

    // Alt+Space opens the system menu; its picture once it has settled.
    static std::optional<Raster> openSystemMenu(HWND window, DWORD processId) {
        if (!UserInput::activate(window)) {
            return std::nullopt;
        }
        UserInput::pressChord({VK_MENU}, VK_SPACE);
        HWND menu = nullptr;
        waitUntil([&] {
            const auto menus = WindowQueries::topLevelWindows(processId, L"#32768");
            menu = menus.empty() ? nullptr : menus.front();
            return menu != nullptr;
        });
        if (menu == nullptr || !WindowQueries::waitUntilPainted(menu)) {
            return std::nullopt;
        }
        Raster previous;
        const RECT rect = WindowQueries::windowRect(menu);
        // The same picture twice in a row: the menu has finished drawing.
        return ScreenPixels::waitForCapture(rect, [&](const Raster& shot) {
            const bool settled = shot == previous && shot.width() > 0;
            previous = shot;
            return settled;
        });
    }

    // The program's item is the menu's last: Up from the top reaches it, Enter picks it.
    static void pickShapesItem() {
        UserInput::pressKey(VK_UP);
        UserInput::pressKey(VK_RETURN);
    }

    static bool menuClosed(DWORD processId) {
        return waitUntil(
            [&] { return WindowQueries::topLevelWindows(processId, L"#32768").empty(); });
    }

    std::optional<DWORD> saved;
    Pictures plain;
    Pictures shaped;
};

TEST_F(ShapesLookTest, TheSystemMenuItemShowsShapesAndIsRememberedAcrossARestart) {
    ASSERT_TRUE(waitUntil([&] { return boardDrawnWith(reader->boardWindow(), plain); }))
        << "the default look is not the plain one";
    EXPECT_FALSE(storedChoice().has_value()) << "the default look wrote a setting";

    const auto unchecked = openSystemMenu(mainWindow, program.processId());
    ASSERT_TRUE(unchecked.has_value()) << "no system menu";
    pickShapesItem();
    ASSERT_TRUE(menuClosed(program.processId()));
    EXPECT_TRUE(waitUntil([&] { return boardDrawnWith(reader->boardWindow(), shaped); }))
        << "the board does not show the shapes";
    EXPECT_TRUE(waitUntil([&] { return swatchesShow(mainWindow, shaped); }))
        << "the swatches do not show the shapes";
    EXPECT_EQ(storedChoice(), std::optional<DWORD>(1));

    // The item now carries its check mark.
    const auto checked = openSystemMenu(mainWindow, program.processId());
    ASSERT_TRUE(checked.has_value());
    EXPECT_FALSE(*checked == *unchecked) << "the menu looks the same with the look on";
    UserInput::pressKey(VK_ESCAPE);
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(menuClosed(program.processId()));

    // A new run starts in the look the user chose, its item checked.
    program.kill();
    ProgramUnderTest again(program.workingDirectory());
    ASSERT_TRUE(again.start());
    HWND mainAgain = again.waitForMainWindow();
    ASSERT_NE(mainAgain, nullptr);
    HWND boardAgain = GetDlgItem(mainAgain, IDC_BOARD);
    EXPECT_TRUE(waitUntil([&] { return boardDrawnWith(boardAgain, shaped); }))
        << "the shapes were not remembered";
    EXPECT_TRUE(waitUntil([&] { return swatchesShow(mainAgain, shaped); }));
    const auto checkedAgain = openSystemMenu(mainAgain, again.processId());
    ASSERT_TRUE(checkedAgain.has_value());
    EXPECT_TRUE(*checkedAgain == *checked) << "the check mark was not remembered";

    // Picked again, the item brings the plain look back.
    pickShapesItem();
    ASSERT_TRUE(menuClosed(again.processId()));
    EXPECT_TRUE(waitUntil([&] { return boardDrawnWith(boardAgain, plain); }));
    EXPECT_TRUE(waitUntil([&] { return swatchesShow(mainAgain, plain); }));
    EXPECT_EQ(storedChoice(), std::optional<DWORD>(0));
}

}  // namespace
