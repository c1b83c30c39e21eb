// The main window as it comes up: its controls, size, place, icon and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include <windows.h>

#include <commctrl.h>

#include "ProgramFixture.h"
#include "ScreenDpiSetting.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

// rect is relative to the main window's client area; a null text skips the text check, and visible
// is the state right after start, which puts the replay button and the progress bar, sharing the
// track bar's row, among the hidden ones.
struct ControlPlace {
    int id;
    RECT rect;            // in the main window's client area
    const wchar_t* text;  // nullptr: not checked
    bool visible;
};

// The bitmap buttons draw no text: theirs is the name that screen readers read out.
const ControlPlace kControls[] = {
    {IDC_NEW_GAME, {0, 0, 31, 30}, L"Новая игра (F2)", true},
    {IDC_LOAD_GAME, {31, 0, 62, 30}, L"Загрузить (Ctrl+O)", true},
    {IDC_SAVE_GAME, {62, 0, 93, 30}, L"Сохранить (Ctrl+S)", true},
    {IDC_UNDO, {93, 0, 124, 30}, L"Отменить ход (Ctrl+Z)", true},
    {IDC_RECORDS, {124, 0, 155, 30}, L"Лучшие игроки (Ctrl+T)", true},
    {IDC_RULES, {155, 0, 186, 30}, L"Правила и о программе (F1)", true},
    {IDC_SCORE_LABEL, {200, 9, 292, 29}, L"Результат", true},
    {IDC_SCORE, {293, 9, 348, 29}, L"0", true},
    {IDC_GROUP_VALUE_LABEL, {10, 32, 292, 52}, L"Стоимость выделенных кубиков", true},
    {IDC_GROUP_VALUE, {293, 32, 348, 52}, L"0", true},
    {IDC_COMPUTER, {180, 55, 292, 75}, L"Компьютер", true},
    {IDC_COMPUTER_SCORE, {293, 55, 348, 75}, L"0", true},
    {IDC_REPLAY, {147, 50, 175, 72}, L"Посмотреть игру компьютера", false},
    {IDC_SMARTNESS, {0, 57, 145, 71}, nullptr, true},
    {IDC_PROGRESS, {2, 57, 177, 71}, nullptr, false},
    {IDC_STATISTICS, {353, 0, 499, 74}, L"Статистика", true},
    {IDC_COLOUR_COUNT_FIRST, {358, 44, 383, 64}, nullptr, true},
    {IDC_COLOUR_COUNT_FIRST + 1, {386, 44, 411, 64}, nullptr, true},
    {IDC_COLOUR_COUNT_FIRST + 2, {414, 44, 439, 64}, nullptr, true},
    {IDC_COLOUR_COUNT_FIRST + 3, {442, 44, 467, 64}, nullptr, true},
    {IDC_COLOUR_COUNT_FIRST + 4, {470, 44, 495, 64}, nullptr, true},
    {IDC_BOARD, {0, 77, 500, 452}, L"", true},
};

// Prints a rectangle as (left, top, right, bottom) for failure messages.
std::string describe(const RECT& r) {
    std::ostringstream text;
    text << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return text.str();
}

// Compares two rectangles edge by edge.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using MainWindowTest = ProgramFixture;

TEST_F(MainWindowTest, EveryControlSitsAtItsPlaceWithItsText) {
    for (const ControlPlace& expected : kControls) {
        SCOPED_TRACE("control " + std::to_string(expected.id));
        // Each id must belong to exactly one child; a second window with the same id would fail
        // here.
        const auto windows = WindowQueries::childrenWithId(mainWindow, expected.id);
        ASSERT_EQ(windows.size(), 1u);
        const RECT actual = WindowQueries::rectInParent(windows[0]);
        EXPECT_TRUE(sameRect(actual, expected.rect))
            << describe(actual) << " instead of " << describe(expected.rect);
        // IsWindowVisible returns a BOOL, so it is reduced to bool before comparing.
        EXPECT_EQ(IsWindowVisible(windows[0]) != FALSE, expected.visible);
        if (expected.text != nullptr) {
            EXPECT_EQ(WindowQueries::windowText(windows[0]), expected.text);
        }
    }
}

// For buttons the low byte holds the whole BS_ type, so a mask of 0xFF checks it exactly; for the
// other controls only the one flag named is checked.
TEST_F(MainWindowTest, ControlsHaveTheirClassesAndStyles) {
    struct Kind {
        int id;
        const wchar_t* className;
        DWORD styleMask;
        DWORD style;
    };
    const Kind kinds[] = {
        {IDC_NEW_GAME, L"Button", 0xFF, BS_OWNERDRAW},
        {IDC_REPLAY, L"Button", 0xFF, BS_OWNERDRAW},
        {IDC_COMPUTER, L"Button", 0xFF, BS_AUTOCHECKBOX},
        {IDC_STATISTICS, L"Button", 0xFF, BS_GROUPBOX},
        {IDC_SMARTNESS, L"msctls_trackbar32", TBS_AUTOTICKS, TBS_AUTOTICKS},
        {IDC_PROGRESS, L"msctls_progress32", PBS_SMOOTH, PBS_SMOOTH},
        {IDC_BOARD, L"Static", SS_NOTIFY, SS_NOTIFY},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE("control " + std::to_string(kind.id));
        HWND control = GetDlgItem(mainWindow, kind.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(lstrcmpiW(WindowQueries::className(control).c_str(), kind.className), 0)
            << "class "
            << std::string(WindowQueries::className(control).begin(),
                           WindowQueries::className(control).end());
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
        EXPECT_EQ(style & kind.styleMask, kind.style);
    }
    // The track bar starts at 2 of 1..4.
    HWND slider = GetDlgItem(mainWindow, IDC_SMARTNESS);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 4);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 2);
    EXPECT_EQ(SendMessageW(GetDlgItem(mainWindow, IDC_COMPUTER), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(MainWindowTest, ColourSwatchesShowTheFiveColoursAboveTheirCounters) {
    // All five swatches share one id, so they are sorted by their left edges to number them left
    // to right.
    auto swatches = WindowQueries::childrenWithId(mainWindow, IDC_SWATCH);
    ASSERT_EQ(swatches.size(), 5u);
    std::sort(swatches.begin(), swatches.end(), [](HWND a, HWND b) {
        return WindowQueries::rectInParent(a).left < WindowQueries::rectInParent(b).left;
    });
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("swatch " + std::to_string(k));
        // Swatch k stands 28 pixels right of the one before, e.g. k = 2 gives 414..439, over
        // colour counter IDC_COLOUR_COUNT_FIRST + 2 in the same columns.
        const RECT expected{358 + 28 * k, 18, 383 + 28 * k, 43};
        const RECT actual = WindowQueries::rectInParent(swatches[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(sameRect(actual, expected))
            << describe(actual) << " instead of " << describe(expected);
        // It shows the normal picture of colour k + 1.
        const Raster& expectedPicture = reader->pictures()[static_cast<std::size_t>(k + 1)];
        const Raster shown =
            ScreenPixels::waitForClient(swatches[static_cast<std::size_t>(k)],
                                        [&](const Raster& r) { return r == expectedPicture; });
        EXPECT_TRUE(shown == expectedPicture)
            << ScreenPixels::describeDifference(shown, expectedPicture);
    }
}

TEST_F(MainWindowTest, WindowIs506By477AndCentredOnTheScreen) {
    const RECT window = WindowQueries::windowRect(mainWindow);
    // 506 by 477 is the whole window, frame and caption included.
    EXPECT_EQ(window.right - window.left, 506);
    EXPECT_EQ(window.bottom - window.top, 477);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // The left and right margins of the work area may differ by at most 1 pixel, allowing an odd
    // remainder, e.g. a 1920-pixel-wide work area leaves 707 on each side.
    EXPECT_LE(std::abs((window.left - area.left) - (area.right - window.right)), 1);
    EXPECT_LE(std::abs((window.top - area.top) - (area.bottom - window.bottom)), 1);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_STYLE));
    // A caption, system menu and minimize box, but no maximize box or sizing frame, so the size
    // cannot be changed.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    // WS_EX_APPWINDOW gives the window its own taskbar button.
    EXPECT_NE(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

TEST_F(MainWindowTest, ShowsTheProgramIconInItsCaption) {
    // The program file is loaded as data only, so its icon resource 128 can be read at 16 by 16
    // without running any of its code.
    HMODULE file =
        LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    auto icon = static_cast<HICON>(
        LoadImageW(file, MAKEINTRESOURCEW(128), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    // The caption: the top of the window above its client area.
    const RECT window = WindowQueries::windowRect(mainWindow);
    const POINT client = WindowQueries::clientToScreen(mainWindow, POINT{0, 0});
    // Only the leftmost 60 pixels of the caption are searched, where the icon is expected.
    const Raster caption = ScreenPixels::waitForCapture(
        RECT{window.left, window.top, window.left + 60, client.y},
        [&](const Raster& r) { return ScreenPixels::findIcon(r, icon).has_value(); });
    EXPECT_TRUE(ScreenPixels::findIcon(caption, icon).has_value());
    DestroyIcon(icon);
    FreeLibrary(file);
}

TEST_F(MainWindowTest, CountersStartFromTheFirstGame) {
    const auto board = reader->read();
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(WindowQueries::controlText(mainWindow, IDC_SCORE), L"0");
    EXPECT_EQ(WindowQueries::controlText(mainWindow, IDC_GROUP_VALUE), L"0");
    EXPECT_EQ(WindowQueries::controlText(mainWindow, IDC_COMPUTER_SCORE), L"0");
    int total = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        // The counters are numbered from IDC_COLOUR_COUNT_FIRST, so colour 1 reads the first and
        // colour 5 the last.
        const int shown = _wtoi(
            WindowQueries::controlText(mainWindow, IDC_COLOUR_COUNT_FIRST - 1 + colour).c_str());
        const auto counted = std::count(board->state.cells.begin(), board->state.cells.end(),
                                        static_cast<std::int8_t>(colour));
        EXPECT_EQ(shown, counted) << "colour " << colour;
        total += shown;
    }
    // 300 blocks in all, which with no empty cell below is the full board.
    EXPECT_EQ(total, 300);
    // A fresh layout: every cell holds a block and none is highlighted.
    EXPECT_EQ(std::count(board->state.cells.begin(), board->state.cells.end(), 0), 0);
    EXPECT_EQ(std::count(board->highlighted.begin(), board->highlighted.end(), true), 0);
}

TEST_F(MainWindowTest, DialogsAreBlackWithWhiteText) {
    // Points (190, 5), between the buttons and the score label, and (350, 40), beside the
    // statistics box, are pure background and must be black.
    const Raster client = ScreenPixels::waitForClient(mainWindow, [](const Raster& r) {
        return r.pixel(190, 5) == 0x000000u && r.pixel(350, 40) == 0x000000u;
    });
    // Between the labels and the board: background only.
    EXPECT_EQ(client.pixel(190, 5), 0x000000u);
    EXPECT_EQ(client.pixel(350, 40), 0x000000u);
    // The label "Результат" has white text on black.
    HWND label = GetDlgItem(mainWindow, IDC_SCORE_LABEL);
    // At least one pure white pixel shows the text has been drawn.
    const auto hasWhite = [](const Raster& text) {
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                if (text.pixel(x, y) == 0xFFFFFFu) {
                    return true;
                }
            }
        }
        return false;
    };
    const Raster text = ScreenPixels::waitForClient(label, hasWhite);
    bool otherColour = false;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            const std::uint32_t pixel = text.pixel(x, y);
            const int r = (pixel >> 16) & 0xFF;
            const int g = (pixel >> 8) & 0xFF;
            const int b = pixel & 0xFF;
            // A pixel is grey when its red, green and blue are equal, so smoothing between white
            // and black is allowed but no tint is.
            otherColour = otherColour || r != g || g != b;
        }
    }
    EXPECT_TRUE(hasWhite(text));
    EXPECT_FALSE(otherColour) << "only grey levels between black and white";
}

TEST_F(MainWindowTest, EnterDoesNothingAndEscapeEndsTheProgram) {
    ASSERT_TRUE(UserInput::activate(mainWindow));
    UserInput::pressKey(VK_RETURN);
    // waitForExit(700) returning false means the program was still running after Enter.
    EXPECT_FALSE(program.waitForExit(700));
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    UserInput::pressKey(VK_ESCAPE);
    // Escape must end the program with exit code 0.
    ASSERT_TRUE(program.waitForExit(kPatience));
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheProgram) {
    // Posting SC_CLOSE does what a click on the close box does.
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(program.waitForExit(kPatience));
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST_F(MainWindowTest, ASecondStartRaisesTheRunningWindowAndEnds) {
    ShowWindow(mainWindow, SW_MINIMIZE);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(mainWindow) != FALSE; }));
    // The second copy runs in the same working directory as the first.
    ProgramUnderTest second(program.workingDirectory());
    ASSERT_TRUE(second.start());
    // The second copy must end on its own, with code 0, after restoring the first copy's minimised
    // window and bringing it to the front.
    ASSERT_TRUE(second.waitForExit(10000)) << "the second copy keeps running";
    EXPECT_EQ(second.exitCode(), 0u);
    EXPECT_TRUE(waitUntil([&] { return IsIconic(mainWindow) == FALSE; }));
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == mainWindow; }));
    EXPECT_TRUE(program.isRunning());
    // The first process still has exactly one dialog-class top-level window, so the second start
    // opened nothing in it.
    EXPECT_EQ(WindowQueries::topLevelWindows(program.processId(), L"#32770").size(), 1u);
}

TEST(MainWindowDpiTest, At120PixelsPerInchTheWindowIs506By482) {
    parkPointerInCorner();
    // The setting holds for this test's scope; the program is started after it so it comes up
    // under 120.
    ScreenDpiSetting dpi(120);
    ASSERT_TRUE(dpi.applied());
    ProgramUnderTest program;
    ASSERT_TRUE(program.start());
    HWND mainWindow = program.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    const RECT window = WindowQueries::windowRect(mainWindow);
    EXPECT_EQ(window.right - window.left, 506);
    // The window grows 5 pixels in height over 477 at 96, with its client area kept.
    EXPECT_EQ(window.bottom - window.top, 482);
    // The controls keep their pixel places whatever the font.
    const RECT board = WindowQueries::rectInParent(GetDlgItem(mainWindow, IDC_BOARD));
    // The board keeps the same client rectangle as at 96 pixels per inch.
    EXPECT_TRUE(sameRect(board, RECT{0, 77, 500, 452})) << describe(board);
}

// At more pixels per inch the main window keeps its pixels, and the records dialog about
// its size; the controls whose own parts grow with the screen stay clear of each other:
// the track bar shows its thumb, and "Компьютер" keeps off counter IDC_COMPUTER_SCORE.
TEST(MainWindowDpiTest, AtMorePixelsPerInchNothingOverlapsAndTheRecordsKeepTheirSize) {
    // The records' size at 96 is taken on the first pass, since 96 comes first in the list; the
    // later passes compare with it.
    std::optional<SIZE> recordsAt96;
    for (const DWORD screenDpi : {96, 120, 144}) {
        SCOPED_TRACE(std::to_string(screenDpi) + " pixels per inch");
        parkPointerInCorner();
        ScreenDpiSetting dpi(screenDpi);
        ASSERT_TRUE(dpi.applied());
        ProgramUnderTest program;
        ASSERT_TRUE(program.start());
        HWND mainWindow = program.waitForMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        // Sizes are read only after the window has been painted under the new setting.
        ASSERT_TRUE(WindowQueries::waitUntilPainted(mainWindow));

        HWND slider = GetDlgItem(mainWindow, IDC_SMARTNESS);
        // A thumb length under 9 would make the thumb hard to see and grab.
        EXPECT_GE(SendMessageW(slider, TBM_GETTHUMBLENGTH, 0, 0), 9) << "the thumb shrank";
        const RECT box = WindowQueries::rectInParent(GetDlgItem(mainWindow, IDC_COMPUTER));
        const RECT counter =
            WindowQueries::rectInParent(GetDlgItem(mainWindow, IDC_COMPUTER_SCORE));
        const RECT replay = WindowQueries::rectInParent(GetDlgItem(mainWindow, IDC_REPLAY));
        // The Computer box must end before the counter starts and begin after the replay button
        // ends.
        EXPECT_LE(box.right, counter.left) << describe(box);
        EXPECT_GE(box.left, replay.right) << describe(box);
        // The box before the text is 12 pixels and a bit at 96 and grows with the screen;
        // the text, in the window's 16-pixel font, must fit beside it.
        const int boxWidth = MulDiv(12, static_cast<int>(screenDpi), 96) + 1;
        HDC screen = GetDC(nullptr);
        LOGFONTW shape{};
        // A negative height asks GDI for a character height of 16 pixels, not a cell height.
        shape.lfHeight = -16;
        lstrcpyW(shape.lfFaceName, L"Courier New");
        HFONT font = CreateFontIndirectW(&shape);
        HGDIOBJ previous = SelectObject(screen, font);
        SIZE text{};
        // 9 is the number of characters in "Компьютер".
        GetTextExtentPoint32W(screen, L"Компьютер", 9, &text);
        SIZE digit{};
        GetTextExtentPoint32W(screen, L"0", 1, &digit);
        SelectObject(screen, previous);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
        EXPECT_GE(box.right - box.left, boxWidth + digit.cx / 2 + text.cx + 2)
            << "\"Компьютер\" runs out of its control: " << describe(box);

        UserInput::leftClick(WindowQueries::clientToScreen(
            mainWindow, POINT{(124 + 155) / 2, 15}));  // the records button
        HWND records = WindowQueries::waitForWindow(program.processId(), L"#32770",
                                                    L"Лучшие игроки", kPatience);
        ASSERT_NE(records, nullptr);
        // The caption and frame grow with the screen: the rows are what must keep their size.
        RECT shown{};
        GetClientRect(records, &shown);
        const SIZE size{shown.right, shown.bottom};
        if (!recordsAt96) {
            recordsAt96 = size;
        } else {
            // Its font comes in whole points: a little smaller at most, never larger.
            EXPECT_LE(size.cx, recordsAt96->cx);
            EXPECT_LE(size.cy, recordsAt96->cy);
            EXPECT_GE(size.cx, recordsAt96->cx * 85 / 100);
            EXPECT_GE(size.cy, recordsAt96->cy * 85 / 100);
        }
        // This copy is ended so the next pass starts one under the next setting.
        program.kill();
    }
}

}  // namespace
