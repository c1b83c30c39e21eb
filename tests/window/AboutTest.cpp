// The rules and about dialog: its rules in their order, the blinking words, and the ways
// out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CommandFixture.h"
#include "ScreenDpiSetting.h"
#include "ScreenPixels.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"

namespace {

constexpr int kRulesList = IDC_RULES_LIST;
constexpr int kRulesButton = IDC_RULES;
constexpr int kBlinkingWords = IDC_BLINKING_LINK;
// The about dialog is found by the standard dialog class "#32770" together with this exact
// caption, so any change to the caption makes each test fail at its check that the dialog was
// found.
const wchar_t kCaption[] = L"Цветняк 1.05";
// Thirty-nine underscores; kRuleLines uses this line three times, so changing the count changes
// all three expected lines at once.
const std::wstring kSeparator(39, L'_');

// The rules as the player must read them, top to bottom.
const std::vector<std::wstring> kRuleLines = {
    L"Цель игры :",
    L"набрать как можно больше очков,",
    L"удаляя группы кубиков.",
    L"",
    L"В группы объединяются кубики",
    L"одного цвета стоящие рядом.",
    L"",
    L"Чем больше в группе кубиков,",
    L"тем большее количество очков",
    L"Вы получаете удаляя группу.",
    L"",
    L"Чтобы удалить группу кубиков",
    L"щелкните по ней левой кнопкой",
    L"мышки.",
    L"",
    L"Оставшиеся на поле кубики упадут",
    L"на освободившееся место и ",
    L"образуют новые группы.",
    L"",
    L"Для отмены хода щелкните правой",
    L"кнопкой мышки.",
    L"",
    L"Если хотите отменить сразу все",
    L"сделанные ходы, щелкните ПРАВОЙ",
    L"кнопкой мышки по кнопке",
    L"\"Новая игра\".",
    L"",
    L"Игра заканчивается когда на поле",
    L"не остается кубиков объединенных",
    L"в группы.",
    L"",
    kSeparator,
    L"Над игровым полем есть кнопка",
    L"\"компьютер\". Нажмите на нее,",
    L"если хотите узнать мнение",
    L"\"специалиста\" по поводу данного",
    L"расклада кубиков.",
    L"",
    L"Появится индикатор, показывающий",
    L"степень готовности компьютера.",
    L"(Вы можете продолжать играть.)",
    L"Когда расчет завершится,",
    L"результат компьютера отобразится",
    L"в соответствующем окошке,",
    L"индикатор исчезнет, а на его",
    L"месте появится кнопка.",
    L"Нажмите на нее и Вы увидете как",
    L"играют \"специалисты\".",
    L"",
    kSeparator,
    L"Когда игрок устанавливает рекорд,",
    L"программа запоминает как были",
    L"расположены кубики в его игре.",
    L"",
    L"Вы можете доказать, что Вы умнее",
    L"любого \"рекордсмена\".",
    L"",
    L"Откройте список лучших игроков и",
    L"щелкните по любой записи.",
    L"Появится подсказка, объясняющая",
    L"правила поединка.",
    kSeparator,
    L"",
    L"Желаю удачи!",
};

// Builds on CommandFixture, which supplies the running program, its main window, clickCommand and
// the kPatience limit used below.
class AboutTest : public CommandFixture {
  protected:
    // Clicks the rules command, then waits for a top-level dialog of the program's own process
    // with the version caption; each test checks the result against nullptr itself.
    HWND openAbout() {
        clickCommand(kRules);
        return WindowQueries::waitForWindow(program.processId(), L"#32770", kCaption);
    }
    // Counts the dialog as closed whether it was destroyed or only hidden, because either way the
    // user no longer sees it; polls until kPatience runs out.
    bool waitUntilClosed(HWND dialog) const {
        return waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kPatience);
    }
};

// Reads one list box line in two steps: LB_GETTEXTLEN for its length, then LB_GETTEXT into a
// buffer one character longer for the terminating null, which resize then drops. For "мышки." the
// length is 6, the buffer 7, and the result 6 characters.
std::wstring listLine(HWND list, int index) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) {
        return L"<none>";
    }
    std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

TEST_F(AboutTest, TheRulesListShowsTheSixtyFourLinesInTheirOrder) {
    // Guards the expected table itself, so the loop below never indexes kRuleLines out of range.
    ASSERT_EQ(kRuleLines.size(), 64u);
    HWND about = openAbout();
    ASSERT_NE(about, nullptr) << "no rules and about dialog";
    HWND list = GetDlgItem(about, kRulesList);
    ASSERT_NE(list, nullptr);
    // A sorted list box by its style, yet the lines keep their order.
    const auto style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_TRUE(style & LBS_SORT);
    EXPECT_TRUE(style & WS_VSCROLL);
    // An assertion rather than an expectation: with a different count, the per-line comparison
    // would report a confusing shift on every line.
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 64);
    for (int index = 0; index < 64; ++index) {
        // The message numbers lines from 1, as a reader counts them in the dialog.
        EXPECT_EQ(listLine(list, index), kRuleLines[static_cast<std::size_t>(index)])
            << "line " << index + 1;
    }
}

// The caption and the note under the contact lines name the program's version.
TEST_F(AboutTest, TheNoteNamesTheVersion) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr) << "no dialog captioned with the version";
    // Collects the text of every direct child of the dialog in z-order, so the version note is
    // found whichever control holds it.
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(WindowQueries::windowText(child));
    }
    // Exactly one child must carry the note: a missing note and a doubled one both fail.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"для Windows, версия 1.05"), 1);
}

TEST_F(AboutTest, TheWordsBlinkInTheirTwoColours) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    const RECT words = WindowQueries::windowRect(GetDlgItem(about, kBlinkingWords));
    std::set<std::uint32_t> seen;
    // Both colours are compared with the top byte already masked off, as the loop below does to
    // each pixel.
    const std::uint32_t kFirst = 0xFA0A00;
    const std::uint32_t kSecond = 0xFA0A82;
    // Two ticks of 500 ms show both colours; the pointer stays away from the words.
    EXPECT_TRUE(waitUntil(
        [&] {
            const Raster shot = ScreenPixels::capture(words);
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    // Only the low 24 colour bits are kept, so whatever the capture puts in the
                    // top byte cannot spoil the match.
                    const std::uint32_t pixel = shot.pixel(x, y) & 0xFFFFFF;
                    if (pixel == kFirst || pixel == kSecond) {
                        seen.insert(pixel);
                    }
                }
            }
            // The set keeps distinct colours over every shot taken so far, so the two colours may
            // come from different captures, one per blink phase.
            return seen.size() == 2;
        },
        3000, 50))
        << "colours seen: " << seen.size();
}

// The words lead nowhere: under the pointer, and pressed, they go on blinking in their
// own two colours, never taking the look of a link.
TEST_F(AboutTest, TheWordsUnderThePointerOnlyBlink) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    const RECT words = WindowQueries::windowRect(GetDlgItem(about, kBlinkingWords));
    // The centre of the words' rectangle, with integer halves, used both to hover and to click.
    const POINT middle{(words.left + words.right) / 2, (words.top + words.bottom) / 2};
    const std::uint32_t kFirst = 0xFA0A00;
    const std::uint32_t kSecond = 0xFA0A82;
    const std::uint32_t kLinkBlue = 0x6464FF;
    // The hover pass runs first; the click pass then presses at the point where the pointer
    // already rests.
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "clicked" : "under the pointer");
        if (clicked) {
            UserInput::leftClick(middle);
        } else {
            UserInput::moveTo(middle);
        }
        // Both the colour set and the link flag start fresh on each pass, so each pass must show
        // both blink colours on its own.
        std::set<std::uint32_t> seen;
        bool blue = false;
        EXPECT_TRUE(waitUntil(
            [&] {
                const Raster shot = ScreenPixels::capture(words);
                for (int y = 0; y < shot.height(); ++y) {
                    for (int x = 0; x < shot.width(); ++x) {
                        const std::uint32_t pixel = shot.pixel(x, y) & 0xFFFFFF;
                        if (pixel == kFirst || pixel == kSecond) {
                            seen.insert(pixel);
                        }
                        // Once any pixel of any shot has the link colour, the flag stays set for
                        // the rest of the pass.
                        blue = blue || pixel == kLinkBlue;
                    }
                }
                return seen.size() == 2;
            },
            3000, 50))
            << "colours seen: " << seen.size();
        EXPECT_FALSE(blue) << "the words look like a link";
        // Neither hovering nor clicking the words may close or hide the dialog.
        EXPECT_TRUE(IsWindowVisible(about));
    }
}

// The longest rules lines are wider than the list beside its scroll bar: the list scrolls
// sideways far enough to show each of them whole.
void expectEveryRulesLineReadable(HWND list, int screenDpi) {
    ASSERT_NE(list, nullptr);
    // Without a horizontal scroll bar the extent checked below could never be reached by the user.
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
    // The dialog's font, Courier New 11 points, on the program's screen.
    HDC screen = GetDC(nullptr);
    LOGFONTW shape{};
    // A negative lfHeight asks for a character height in pixels; MulDiv rounds, so 11 points give
    // 15 pixels at 96 pixels per inch (1056 / 72 = 14.67), 18 at 120 and 22 at 144.
    shape.lfHeight = -MulDiv(11, screenDpi, 72);
    shape.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(shape.lfFaceName, L"Courier New");
    HFONT font = CreateFontIndirectW(&shape);
    // The font is selected into a screen device context only so that GetTextExtentPoint32W
    // measures with it; the old font is restored before DeleteObject, so the font is never deleted
    // while still selected.
    HGDIOBJ previous = SelectObject(screen, font);
    // The width the list can scroll across, as set by LB_SETHORIZONTALEXTENT; with no extent set
    // it reads 0 and only the client width counts.
    const auto extent = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
    RECT client{};
    GetClientRect(list, &client);
    int widest = 0;
    for (const std::wstring& line : kRuleLines) {
        SIZE size{};
        GetTextExtentPoint32W(screen, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max<int>(widest, size.cx);
        // A line passes when it fits either within the scrolling extent or within the visible
        // client width, whichever is larger.
        EXPECT_GE(std::max<LRESULT>(extent, client.right), size.cx)
            << "cut: " << line.size() << " letters";
    }
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    // Fails the test when no line is wider than the list, since then the check above would prove
    // nothing about scrolling.
    EXPECT_GT(widest, client.right) << "the test's lines all fit: it would show nothing";
}

TEST_F(AboutTest, EveryRulesLineCanBeReadInFull) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    // This fixture's program runs at the ordinary 96 pixels per inch, so the font is measured at
    // that resolution.
    expectEveryRulesLineReadable(GetDlgItem(about, kRulesList), 96);
}

// Uses no fixture: each resolution needs its own program, started after the setting has been
// applied.
TEST(AboutDpiTest, EveryRulesLineCanBeReadInFullAtMorePixelsPerInch) {
    for (const int screenDpi : {120, 144}) {
        SCOPED_TRACE(std::to_string(screenDpi) + " pixels per inch");
        parkPointerInCorner();
        // Both the setting and the program live for one pass of the loop; C++ destroys the program
        // before the setting, in reverse order of declaration.
        ScreenDpiSetting dpi(static_cast<DWORD>(screenDpi));
        ASSERT_TRUE(dpi.applied());
        ProgramUnderTest program;
        ASSERT_TRUE(program.start());
        HWND mainWindow = program.waitForMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(WindowQueries::waitUntilPainted(mainWindow));
        // Clicks the rules button at its centre directly, since this test has no fixture to call
        // clickCommand.
        const RECT rules = WindowQueries::windowRect(GetDlgItem(mainWindow, kRulesButton));
        UserInput::leftClick(POINT{(rules.left + rules.right) / 2, (rules.top + rules.bottom) / 2});
        HWND about = WindowQueries::waitForWindow(program.processId(), L"#32770", kCaption);
        ASSERT_NE(about, nullptr);
        // Measures with the same resolution the program was started under.
        expectEveryRulesLineReadable(GetDlgItem(about, kRulesList), screenDpi);
        program.kill();
    }
}

TEST_F(AboutTest, EscapeClosesItAndTheMainWindowHasTheKeyboardAgain) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    // Escape goes to the dialog, which must close on it.
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntilClosed(about));
    // Once the dialog is gone and the main window in front, Escape there ends the program.
    waitUntil([&] { return !IsWindow(about) && GetForegroundWindow() == mainWindow; }, kPatience);
    UserInput::pressKey(VK_ESCAPE);
    // Escape in the main window ends the program, so the program exiting proves that keyboard
    // input reached the main window again.
    EXPECT_TRUE(program.waitForExit(kPatience))
        << "the keyboard did not come back to the main window";
}

TEST_F(AboutTest, TheCloseBoxClosesIt) {
    HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    UserInput::leftClick(WindowQueries::closeBoxOf(about));
    EXPECT_TRUE(waitUntilClosed(about));
    // The close box must end only the dialog, never the program.
    EXPECT_TRUE(program.isRunning());
}

}  // namespace
