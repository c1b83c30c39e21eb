// The command buttons drawn by BitmapButton, seen on the screen: icons, hover, press,
// disabled look and tooltip.
#include <gtest/gtest.h>

#include "InputFence.h"
#include "ProgramFixture.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

// Loads the program file as a module to take its icon resources, so the icons found on screen can
// be compared with the program's own images.
class BitmapButtonTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // LOAD_LIBRARY_AS_DATAFILE maps the file's resources without running any of its code.
        file = LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override {
        // Icons are destroyed before FreeLibrary releases the module they were loaded from, and
        // both happen before the base fixture tears down.
        for (HICON icon : icons) {
            DestroyIcon(icon);
        }
        if (file != nullptr) {
            FreeLibrary(file);
        }
        ProgramFixture::TearDown();
    }

    // With zero width and height and no LR_DEFAULTSIZE, LoadImageW uses the icon resource's own
    // size; every call adds a new handle to the list, even for an id loaded before.
    HICON icon(int id) {
        auto loaded = static_cast<HICON>(
            LoadImageW(file, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
        icons.push_back(loaded);
        return loaded;
    }

    // Waits until the button shows the icon at (left, top).
    bool showsIconAt(HWND button, HICON shown, int left, int top, DWORD timeoutMs = kPatience) {
        return waitUntil(
            [&] {
                const auto found =
                    ScreenPixels::findIcon(ScreenPixels::captureClient(button), shown);
                return found && found->x == left && found->y == top;
            },
            timeoutMs);
    }

    // (15, 15) lies inside the 31 x 30 button's client area, converted to screen coordinates for
    // the mouse.
    POINT middleOf(HWND button) { return WindowQueries::clientToScreen(button, POINT{15, 15}); }

    HMODULE file = nullptr;
    std::vector<HICON> icons;
};

TEST_F(BitmapButtonTest, CommandButtonsShowTheirNormalIconsCentred) {
    // Going by the icon ids, the six command buttons have consecutive ids starting at
    // IDC_NEW_GAME, and their normal icons are 400 + k.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("button " + std::to_string(IDC_NEW_GAME + k));
        // A 30 x 30 icon in a 31 x 30 button: left = (31 - 30) / 2 = 0.
        EXPECT_TRUE(showsIconAt(GetDlgItem(mainWindow, IDC_NEW_GAME + k), icon(400 + k), 0, 0));
    }
}

TEST_F(BitmapButtonTest, HoverShowsTheHoverIconAndPressingShiftsItByOnePixel) {
    HWND button = GetDlgItem(mainWindow, IDC_UNDO);
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::moveTo(middleOf(button));
    // Undo's hover icon is 503, its normal icon 403.
    EXPECT_TRUE(showsIconAt(button, icon(503), 0, 0));
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    // The press carries no coordinates or move flag, so it lands where the pointer already is,
    // over the button.
    SendInput(1, &press, sizeof press);
    // While the button is held down, the hover icon is drawn one pixel right and one pixel down.
    EXPECT_TRUE(showsIconAt(button, icon(503), 1, 1));
    INPUT release = press;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof release);
    EXPECT_TRUE(showsIconAt(button, icon(503), 0, 0));
    // The release shows unpressed before the click has been handled to its end: only then
    // does the button let the capture go, and the pointer, still over it, give it back. A
    // pointer that left before that would leave the hover look behind (a lost capture keeps
    // it), so the pointer waits for the click's end.
    ASSERT_TRUE(InputFence::finishCurrentMessage(mainWindow));
    // Off the button: the normal look comes back.
    UserInput::moveTo(reader->cellCentre(10, 7));
    EXPECT_TRUE(showsIconAt(button, icon(403), 0, 0));
}

TEST_F(BitmapButtonTest, LeavingWhilePressedEndsTheHoverLook) {
    HWND button = GetDlgItem(mainWindow, IDC_SAVE_GAME);
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::moveTo(middleOf(button));
    ASSERT_TRUE(showsIconAt(button, icon(502), 0, 0));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    ASSERT_TRUE(showsIconAt(button, icon(502), 1, 1));
    // Client point (250, 40) of the main window lies off the button; the normal icon 402 must come
    // back while the left button is still down.
    UserInput::moveTo(WindowQueries::clientToScreen(mainWindow, POINT{250, 40}));
    EXPECT_TRUE(showsIconAt(button, icon(402), 0, 0));
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    // Releasing away from the button leaves the normal look unchanged.
    EXPECT_TRUE(showsIconAt(button, icon(402), 0, 0));
}

TEST_F(BitmapButtonTest, EnteringWithTheLeftButtonHeldDoesNotStartTheHoverLook) {
    HWND button = GetDlgItem(mainWindow, IDC_UNDO);
    ASSERT_TRUE(UserInput::activate(mainWindow));
    // Pressed on the window's bare background, then dragged onto the button.
    UserInput::moveTo(WindowQueries::clientToScreen(mainWindow, POINT{190, 40}));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    UserInput::moveTo(middleOf(button));
    // For 300 ms every check must find the normal icon; a single moment of the hover look fails
    // the test.
    EXPECT_TRUE(holdsThroughout([&] { return showsIconAt(button, icon(403), 0, 0, 0); }, 300));
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}

TEST_F(BitmapButtonTest, WhileAnotherProgramIsActiveThePointerDoesNotStartTheHoverLook) {
    // A window of this test process takes the activation from the game.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(UserInput::activate(other));
    HWND button = GetDlgItem(mainWindow, IDC_LOAD_GAME);
    UserInput::moveTo(middleOf(button));
    // 401 is the normal icon of the load button.
    EXPECT_TRUE(holdsThroughout([&] { return showsIconAt(button, icon(401), 0, 0, 0); }, 300));
    // The window is destroyed so that activation can return to the game for the following tests.
    DestroyWindow(other);
}

TEST_F(BitmapButtonTest, ADoubleClickGivesTwoClicks) {
    // Two moves, then a double click on "undo" takes both back.
    auto game = reader->gameAt(reader->read()->state);
    const BoardSnapshot start = game->state();
    for (int move = 0; move < 2; ++move) {
        bool done = false;
        for (int column = 0; column < kColumns && !done; ++column) {
            for (int row = 0; row < kRows && !done; ++row) {
                // Takes the first cell, scanning columns then rows, that the model marks as a
                // group with a value above zero.
                if (game->cell(column, row) != 0 && game->highlightAt(column, row) &&
                    game->groupValue() > 0) {
                    UserInput::leftClick(reader->cellCentre(column, row));
                    // Each click is mirrored in the model, and the screen must match the model
                    // before the second move, so the second search sees the board after the first.
                    ASSERT_TRUE(game->removeGroup(column, row));
                    game->collapse();
                    game->highlightAt(column, row);
                    ASSERT_TRUE(reader->waitForPicture(game->picture()));
                    done = true;
                }
            }
        }
        ASSERT_TRUE(done);
    }
    // A non-zero score proves both moves were counted before the undo.
    ASSERT_NE(WindowQueries::controlText(mainWindow, IDC_SCORE), L"0");
    // One double click must undo both moves: the score returns to 0 and the cells match the
    // starting position.
    UserInput::leftDoubleClick(middleOf(GetDlgItem(mainWindow, IDC_UNDO)));
    EXPECT_TRUE(WindowQueries::waitForControlText(mainWindow, IDC_SCORE, L"0"));
    const auto shown = reader->waitForRead();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->state.cells, start.cells);
}

TEST_F(BitmapButtonTest, ADisabledButtonIsGreyed) {
    HWND button = GetDlgItem(mainWindow, IDC_RECORDS);
    ASSERT_TRUE(showsIconAt(button, icon(404), 0, 0));
    EnableWindow(button, FALSE);
    InvalidateRect(button, nullptr, TRUE);
    EXPECT_TRUE(waitUntil([&] {
        const Raster shown = ScreenPixels::captureClient(button);
        // icons.back() is the records icon 404 loaded just above; while the normal icon can still
        // be found, the button is not yet greyed.
        if (ScreenPixels::findIcon(shown, icons.back())) {
            return false;
        }
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const std::uint32_t pixel = shown.pixel(x, y);
                // Each pixel's three colour bytes must be equal: 0x808080 passes, 0x808081 fails.
                if (((pixel >> 16) & 0xFF) != (pixel & 0xFF) ||
                    ((pixel >> 8) & 0xFF) != (pixel & 0xFF)) {
                    return false;
                }
            }
        }
        return true;
    }));
}

TEST_F(BitmapButtonTest, TheTooltipTellsWhatTheButtonDoesOnSeveralLines) {
    HWND button = GetDlgItem(mainWindow, IDC_NEW_GAME);
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::moveTo(middleOf(button));
    std::optional<std::wstring> tip;
    EXPECT_TRUE(waitUntil(
        [&] {
            // Polls until a tooltip of the program shows non-empty text.
            tip = WindowQueries::shownTooltipText(program.processId());
            return tip.has_value() && !tip->empty();
        },
        kPatience));
    // value_or lets the comparison run and report even when no tooltip ever appeared.
    EXPECT_EQ(tip.value_or(L""),
              L"Новая игра - щелкните левой кнопкой..\nНачать заново - щелкните правой кнопкой.");
    // Two lines: the tip is taller than one line of its font.
    const auto tips = WindowQueries::topLevelWindows(program.processId(), L"tooltips_class32");
    ASSERT_FALSE(tips.empty());
    RECT client{};
    GetClientRect(tips.front(), &client);
    // More than 24 pixels high, twice the 12 used here as one line's height.
    EXPECT_GT(client.bottom - client.top, 2 * 12);
    // The tooltip's client width must not exceed 416 pixels.
    EXPECT_LE(client.right - client.left, 400 + 16);
}

}  // namespace
