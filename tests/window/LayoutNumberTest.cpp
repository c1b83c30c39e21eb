// The number of a layout: the system menu's item, the dialog that shows the number of the
// layout on the board and deals a typed one, as a new game or, for a record holder's
// number, as a duel; what it refuses; and what it stops of the computer player.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ComputerFixture.h"
#include "GameFiles.h"
#include "LayoutNumberDriver.h"
#include "MessageBoxDriver.h"
#include "ProgramTexts.h"
#include "ScreenPixels.h"
#include "TypedText.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"
#include "storage/Cp1251.h"

namespace {

const wchar_t kAttention[] = L"Внимание!";

// The layout the game deals for this number.
BoardSnapshot layoutOf(std::uint32_t seed) {
    // A game built here with an empty record file and a source that returns 0, so the layout it
    // deals is decided by the seed set next; the tests compare the program's board with this one.
    Game game(RecordFile{}, [] { return 0u; });
    // The seed has to be in place before newGame deals, or the state read below would be the
    // layout of another number.
    game.setSeed(seed);
    game.newGame(true);
    return game.state();
}

std::uint32_t numberIn(const std::wstring& text) {
    // std::stoull skips leading spaces and throws std::invalid_argument when the text starts with
    // no digit, so an empty or garbled shown number ends the test by exception rather than giving
    // a wrong seed.
    return static_cast<std::uint32_t>(std::stoull(text));
}

std::string narrow(const std::wstring& text) {
    // Keeps ASCII characters and turns each other one, such as Cyrillic, into '?', so gtest's
    // narrow messages stay readable; the quotes make leading and trailing spaces visible, e.g. L"
    // 4000000000  " prints as "  4000000000  " with its spaces kept.
    std::string shown;
    for (const wchar_t character : text) {
        shown += character < 128 ? static_cast<char>(character) : '?';
    }
    return "\"" + shown + "\"";
}

// The text on the clipboard, if it holds text.
std::optional<std::wstring> clipboardText() {
    // Opened with no owner window; if another process holds the clipboard this gives nullopt,
    // which the caller's waitUntil simply retries.
    if (!OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    // Only CF_UNICODETEXT is read; the characters are copied into the std::wstring while the
    // memory is locked, and it is unlocked before the clipboard is closed.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool emptyClipboard() {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    // EmptyClipboard returns nonzero on success; clearing first means a later match with the shown
    // number can come only from the test's own Ctrl+C.
    const bool emptied = EmptyClipboard() != FALSE;
    CloseClipboard();
    return emptied;
}

class LayoutNumberTest : public ComputerFixture {
  protected:
    // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
    // returns a value; each caller follows with ASSERT_TRUE(dialog.found()) to stop there.
    LayoutNumberDriver openDialog() const {
        LayoutNumberDriver dialog(program.processId(), mainWindow);
        EXPECT_TRUE(dialog.found()) << "no layout number dialog: " << dialog.failure();
        return dialog;
    }

    // Types the number, confirms it and waits for the dialog to close.
    void dealThroughDialog(const std::wstring& typed) const {
        // Being void, this helper may ASSERT, but a failed ASSERT only returns from it; callers
        // wrap it in ASSERT_NO_FATAL_FAILURE so the test stops as well.
        const LayoutNumberDriver dialog = openDialog();
        ASSERT_TRUE(dialog.found());
        ASSERT_TRUE(dialog.typeAndConfirm(typed)) << "the field does not take " << narrow(typed);
        ASSERT_TRUE(dialog.waitUntilClosed());
    }

    // The board shows the layout from its start, with nothing to undo.
    void expectFreshLayout(std::uint32_t seed) {
        const BoardSnapshot expected = layoutOf(seed);
        ASSERT_TRUE(waitForScreen(expected)) << "not the layout of " << seed;
        // The colour counters must agree with the dealt layout too, not just the board's pictures.
        ASSERT_TRUE(waitForDealtLayout().has_value()) << "the colour counts do not match";
        // Undo is clicked and its input waited for before the screen is checked again, so an
        // unchanged board means there was no move to undo rather than an undo not yet handled.
        clickCommand(kUndo);
        ASSERT_TRUE(waitForInputHandled(expected));
        EXPECT_TRUE(waitForScreen(expected)) << "the layout has a move to undo";
    }
};

// Counts the separators of an untouched system menu on a window with the main window's style bits,
// then expects the program's menu to have exactly one more, with the layout number item as the
// only item under it.
TEST_F(LayoutNumberTest, TheSystemMenuEndsWithTheItemBelowASeparator) {
    // The system's own menu for a window of the main window's kind, made here.
    HWND plain =
        CreateWindowExW(0, L"#32770", L"plain", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        0, 0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(plain, nullptr);
    // FALSE gives the window's own menu copy, which is counted before the window is destroyed.
    HMENU systemMenu = GetSystemMenu(plain, FALSE);
    int systemSeparators = 0;
    for (int item = 0; item < GetMenuItemCount(systemMenu); ++item) {
        systemSeparators += (GetMenuState(systemMenu, item, MF_BYPOSITION) & MF_SEPARATOR) ? 1 : 0;
    }
    DestroyWindow(plain);

    HWND menu = LayoutNumberDriver::openSystemMenu(program.processId(), mainWindow);
    ASSERT_NE(menu, nullptr) << "no system menu";
    // kPlaceFromBottom presses of Up are meant to bring the selection from the menu's opening
    // state onto the added item.
    for (int step = 0; step < LayoutNumberDriver::kPlaceFromBottom; ++step) {
        UserInput::pressKey(VK_UP);
    }
    // The separators are lines across the menu; the chosen item is a band in the
    // selection's colour.
    const auto onScreen = [](int element) {
        // GetSysColor's COLORREF is laid out 0x00BBGGRR; this repacks it as 0xRRGGBB to compare
        // with the raster's pixels masked to 24 bits, e.g. pure red 0x000000FF becomes 0xFF0000.
        const COLORREF colour = GetSysColor(element);
        return static_cast<std::uint32_t>((GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                                          GetBValue(colour));
    };
    const std::uint32_t line = onScreen(COLOR_BTNSHADOW);
    // Both highlight colours are accepted because the menu may paint its selection in either,
    // depending on whether flat menus are on.
    const std::vector<std::uint32_t> selection{onScreen(COLOR_HIGHLIGHT),
                                               onScreen(COLOR_MENUHILIGHT)};
    std::vector<int> separators;
    int chosenTop = -1;
    const auto readMenu = [&](const Raster& picture) {
        separators.clear();
        chosenTop = -1;
        // The menu's own frame may be drawn in the same colour at its top and bottom.
        constexpr int kFrame = 3;
        // Three rows are skipped at the top and bottom so the frame is not taken for a separator.
        for (int y = kFrame; y < picture.height() - kFrame; ++y) {
            int lineDots = 0;
            int selectionDots = 0;
            for (int x = 0; x < picture.width(); ++x) {
                const std::uint32_t pixel = picture.pixel(x, y) & 0xFFFFFF;
                lineDots += pixel == line ? 1 : 0;
                for (const std::uint32_t colour : selection) {
                    selectionDots += pixel == colour ? 1 : 0;
                }
            }
            // A row is a line when at least 60% of it is the shadow colour, e.g. 120 of 200
            // pixels; touching line rows merge into one separator, recorded by its last row
            // through the else branch.
            if (lineDots * 10 >= picture.width() * 6 &&
                (separators.empty() || separators.back() != y - 1)) {
                separators.push_back(y);
            } else if (lineDots * 10 >= picture.width() * 6) {
                separators.back() = y;
            }
            // The first row at least half in a selection colour marks the top of the chosen item's
            // band.
            if (chosenTop < 0 && selectionDots * 2 >= picture.width()) {
                chosenTop = y;
            }
        }
        // True only when there is one separator more than on the plain menu and the chosen band
        // starts below the last one, that is, the selected item sits under the added separator.
        return static_cast<int>(separators.size()) == systemSeparators + 1 && chosenTop >= 0 &&
               chosenTop > separators.back();
    };
    // waitForClient keeps capturing until readMenu holds or it gives up; the last picture is
    // reread below so the message reports its separators.
    const Raster shown = ScreenPixels::waitForClient(menu, readMenu);
    std::string rows;
    for (const int y : separators) {
        rows += ' ';
        rows += std::to_string(y);
    }
    EXPECT_TRUE(readMenu(shown)) << separators.size() << " separators instead of "
                                 << systemSeparators + 1 << " (rows" << rows << " of "
                                 << shown.height() << "), the chosen item's band at " << chosenTop;
    // Nothing else comes between the last separator and the item.
    UserInput::pressKey(VK_UP);
    const auto choseAboveTheSeparator = [&] {
        return !separators.empty() && chosenTop >= 0 && chosenTop < separators.back();
    };
    ScreenPixels::waitForClient(menu, [&](const Raster& picture) {
        readMenu(picture);
        return choseAboveTheSeparator();
    });
    EXPECT_TRUE(choseAboveTheSeparator()) << "another item stands below the separator";
    // Down brings the selection back to the item, and Enter runs it.
    UserInput::pressKey(VK_DOWN);
    UserInput::pressKey(VK_RETURN);
    const HWND dialog =
        WindowQueries::waitForWindow(program.processId(), L"#32770", LayoutNumberDriver::kCaption);
    ASSERT_NE(dialog, nullptr) << "the item opens no dialog";
    // Escape closes it, and the main window goes on as it was.
    UserInput::pressKey(VK_ESCAPE);
    // The dialog may stay as a window while hidden, so its visibility is polled rather than its
    // existence.
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
    EXPECT_TRUE(IsWindowVisible(mainWindow));
}

TEST_F(LayoutNumberTest, TheDialogShowsTheNumberOfTheLayoutOnTheBoard) {
    const BoardSnapshot dealt = screenState();
    {
        const LayoutNumberDriver dialog = openDialog();
        ASSERT_TRUE(dialog.found());
        const std::wstring shown = dialog.shownNumber();
        ASSERT_FALSE(shown.empty());
        // Only the cells are compared: the layout's other fields, such as score, come from a game
        // in its starting state.
        EXPECT_EQ(layoutOf(numberIn(shown)).cells, dealt.cells)
            << "the board is not the layout of " << narrow(shown);
        // The number can be selected and copied as it stands.
        ASSERT_TRUE(emptyClipboard());
        HWND number = GetDlgItem(dialog.handle(), IDC_LAYOUT_SHOWN);
        const RECT place = WindowQueries::windowRect(number);
        // A double-click 12 pixels into the field, at its vertical middle, selects the number
        // before Ctrl+C copies it.
        UserInput::leftDoubleClick(POINT{place.left + 12, (place.top + place.bottom) / 2});
        UserInput::pressChord({VK_CONTROL}, 'C');
        EXPECT_TRUE(waitUntil([&] { return clipboardText() == shown; }))
            << "the clipboard holds " << narrow(clipboardText().value_or(L"nothing"));
        // Read-only: typing does not change it.
        TypedText::type(L"7");
        EXPECT_EQ(dialog.shownNumber(), shown);
        UserInput::pressKey(VK_ESCAPE);
        ASSERT_TRUE(dialog.waitUntilClosed());
    }

    // A loaded game shows the number saved with it.
    constexpr std::uint32_t kSavedSeed = 987654321;
    // The position is saved with kSavedSeed, so the dialog must show that number and not the one
    // dealt at start.
    loadPosition(GameFiles::positionFromColumns({"1122", "3312", "44"}, 40), L"saved.tsn",
                 kSavedSeed);
    const LayoutNumberDriver dialog = openDialog();
    ASSERT_TRUE(dialog.found());
    EXPECT_EQ(dialog.shownNumber(), L"987654321");
}

TEST_F(LayoutNumberTest, ATypedNumberDealsExactlyThatLayoutAsANewGame) {
    struct Case {
        std::wstring typed;
        std::uint32_t seed;
    };
    // Empty rows of the record table hold 0: it is still only a layout like any other.
    const Case cases[] = {
        {L"  4000000000  ", 4000000000u},
        {L"4294967295", 4294967295u},
        {L"0", 0},
    };
    for (const Case& number : cases) {
        SCOPED_TRACE(narrow(number.typed));
        // A game in progress, whose score and moves the new game drops.
        ASSERT_TRUE(playSomeGroup().has_value());
        ASSERT_NO_FATAL_FAILURE(dealThroughDialog(number.typed));
        // No Attention box means the number was taken without a refusal or a duel question.
        EXPECT_FALSE(MessageBoxDriver(program.processId(), kAttention, 0).found());
        ASSERT_NO_FATAL_FAILURE(expectFreshLayout(number.seed));
        const LayoutNumberDriver again = openDialog();
        ASSERT_TRUE(again.found());
        // The dialog shows the number alone, without the spaces typed, e.g. "  4000000000  " comes
        // back as "4000000000".
        EXPECT_EQ(again.shownNumber(), std::to_wstring(number.seed));
        UserInput::pressKey(VK_ESCAPE);
        ASSERT_TRUE(again.waitUntilClosed());
    }
}

TEST_F(LayoutNumberTest, WhatIsNoNumberIsRefusedAndChangesNothing) {
    struct Case {
        std::wstring typed;
        std::wstring message;
    };
    // Each refusal ends with this line on the allowed range after a newline; the cases map blanks,
    // non-digits and numbers above 4294967295 onto the three openings, e.g. 4294967296 is one past
    // the largest.
    const std::wstring range = L"\nНомер расклада - это число от 0 до 4294967295.";
    const std::wstring empty = L"Введите номер расклада." + range;
    const std::wstring notDigits = L"В номере расклада могут быть только цифры." + range;
    const std::wstring tooLarge = L"Такого номера расклада нет: он больше 4294967295." + range;
    const Case cases[] = {
        {L"", empty},
        {L"   ", empty},
        {L"abc", notDigits},
        {L"двадцать", notDigits},
        {L"-5", notDigits},
        {L"12 34", notDigits},
        {L"4294967296", tooLarge},
        {L"9999999999", tooLarge},
    };
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    const LayoutNumberDriver dialog = openDialog();
    ASSERT_TRUE(dialog.found());
    // The number shown before any refusal, which each refusal must leave as it is.
    const std::wstring shown = dialog.shownNumber();
    for (const Case& bad : cases) {
        SCOPED_TRACE(narrow(bad.typed));
        ASSERT_TRUE(dialog.typeAndConfirm(bad.typed));
        MessageBoxDriver refusal(program.processId(), kAttention);
        ASSERT_TRUE(refusal.found()) << "accepted";
        EXPECT_EQ(refusal.text(), bad.message);
        // A refusal offers OK alone, so the user cannot take it as a question.
        EXPECT_FALSE(refusal.hasButton(IDCANCEL));
        ASSERT_TRUE(refusal.press(IDOK));
        // The dialog stays, with what was typed.
        EXPECT_TRUE(IsWindowVisible(dialog.handle()));
        // The typed text is kept as it was, so the user can correct it instead of typing it again.
        EXPECT_EQ(WindowQueries::controlText(dialog.handle(), IDC_LAYOUT_TYPED), bad.typed);
        EXPECT_EQ(dialog.shownNumber(), shown);
    }
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(dialog.waitUntilClosed());
    EXPECT_TRUE(waitForScreen(*played));
    // The game goes on with its moves.
    clickCommand(kUndo);
    // Undo after all the refusals goes back to the shown number's starting layout, proving the
    // played move survived in the game.
    EXPECT_TRUE(waitForScreen(layoutOf(numberIn(shown))));
}

TEST_F(LayoutNumberTest, CancelEscapeAndTheCloseBoxChangeNothing) {
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    enum class Leave { cancel, escape, closeBox };
    // Each pass types a number and leaves by one way, and each must drop it without a message or a
    // change on the board.
    for (const Leave leave : {Leave::cancel, Leave::escape, Leave::closeBox}) {
        SCOPED_TRACE(static_cast<int>(leave));
        const LayoutNumberDriver dialog = openDialog();
        ASSERT_TRUE(dialog.found());
        ASSERT_TRUE(dialog.type(L"12345"));
        switch (leave) {
            case Leave::cancel: {
                // Cancel is clicked at the centre of its screen rectangle, as a user would, rather
                // than sent as a command.
                const RECT button =
                    WindowQueries::windowRect(GetDlgItem(dialog.handle(), IDCANCEL));
                UserInput::leftClick(
                    POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
                break;
            }
            case Leave::escape:
                UserInput::pressKey(VK_ESCAPE);
                break;
            case Leave::closeBox:
                UserInput::leftClick(WindowQueries::closeBoxOf(dialog.handle()));
                break;
        }
        ASSERT_TRUE(dialog.waitUntilClosed());
        EXPECT_FALSE(MessageBoxDriver(program.processId(), kAttention, 0).found());
        EXPECT_TRUE(waitForScreen(*played));
    }
}

class LayoutNumberDuelTest : public LayoutNumberTest {
  protected:
    static constexpr std::uint32_t kMasterSeed = 31337;
    static constexpr std::uint32_t kPupilSeed = 2024;
    void SetUp() override {
        // The pupil's score is below any group's, so any play on that layout beats it.
        RecordTable table;
        // Names are stored in the cp1251 encoding, hence the conversion from wide text.
        table.setEntry(0, RecordEntry{cp1251::fromWide(L"Мастер"), 900, kMasterSeed});
        table.setEntry(1, RecordEntry{cp1251::fromWide(L"Ученик"), 1, kPupilSeed});
        ASSERT_TRUE(GameFiles::writeRecords(program.workingDirectory(), table));
        LayoutNumberTest::SetUp();
    }
};

TEST_F(LayoutNumberDuelTest, ARecordsNumberAsksTheDuelQuestionAndPlaysTheDuel) {
    const BoardSnapshot before = screenState();
    const LayoutNumberDriver dialog = openDialog();
    ASSERT_TRUE(dialog.found());
    // The leading space must be ignored so that 2024 is matched with the pupil's row.
    ASSERT_TRUE(dialog.typeAndConfirm(L" 2024"));
    MessageBoxDriver cancelled(program.processId(), kAttention);
    ASSERT_TRUE(cancelled.found()) << "no duel question";
    // The question carries 2, the pupil's row counted from one.
    EXPECT_EQ(cancelled.text(), ProgramTexts::duelQuestion(2));
    EXPECT_TRUE(cancelled.hasButton(IDOK));
    // Cancel on the question keeps the dialog open with the number still typed, and the game's
    // score unchanged.
    ASSERT_TRUE(cancelled.press(IDCANCEL));
    // Cancel keeps the dialog open, and the game as it was.
    EXPECT_TRUE(IsWindowVisible(dialog.handle()));
    EXPECT_EQ(counter(IDC_SCORE), std::to_wstring(before.score));

    // Enter confirms the number left in the field, which asks the question again.
    UserInput::pressKey(VK_RETURN);
    MessageBoxDriver accepted(program.processId(), kAttention);
    ASSERT_TRUE(accepted.found());
    EXPECT_EQ(accepted.text(), ProgramTexts::duelQuestion(2));
    ASSERT_TRUE(accepted.press(IDOK));
    ASSERT_TRUE(dialog.waitUntilClosed());
    ASSERT_NO_FATAL_FAILURE(expectFreshLayout(kPupilSeed));
    // The duel starts the computer's score from 0 as well.
    EXPECT_EQ(counter(kComputerScore), L"0");

    // A better result on the duel's layout replaces the holder's row; it adds none.
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    clickCommand(kRecords);
    HWND records =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Введите Ваше имя");
    ASSERT_NE(records, nullptr) << "the duel's result was not entered";
    // Enter accepts the name dialog as it stands; the table then shows the new score in row 1, the
    // master still in row 0 and row 2 still 0, so no row was pushed down.
    UserInput::pressKey(VK_RETURN);
    ASSERT_TRUE(WindowQueries::waitForControlText(records, IDC_RECORD_SCORE_FIRST + 1,
                                                  std::to_wstring(played->score)));
    EXPECT_EQ(WindowQueries::controlText(records, IDC_RECORD_NAME_FIRST), L"Мастер");
    EXPECT_EQ(WindowQueries::controlText(records, IDC_RECORD_SCORE_FIRST + 2), L"0");
    const auto onDisk = GameFiles::readRecords(program.workingDirectory());
    ASSERT_TRUE(onDisk.has_value());
    // On disk row 1 keeps the duel's layout number and row 2 stays empty.
    EXPECT_EQ(onDisk->layoutSeed(1), kPupilSeed);
    EXPECT_EQ(onDisk->score(2), 0);
}

// A search keeps on while the dialog is open; a number dealt stops it as a new game does.
TEST_F(LayoutNumberTest, TheSearchGoesOnWhileTheDialogIsOpenAndStopsForANewLayout) {
    // The largest smartness and a wait for the computer's score get a search under way before the
    // dialog opens.
    setSmartness(4);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    {
        const LayoutNumberDriver dialog = openDialog();
        ASSERT_TRUE(dialog.found());
        // The Computer box stays checked while the search runs, so it is read as the search's
        // state.
        EXPECT_TRUE(boxChecked()) << "opening the dialog stopped the search";
        UserInput::pressKey(VK_ESCAPE);
        ASSERT_TRUE(dialog.waitUntilClosed());
        EXPECT_TRUE(boxChecked()) << "cancelling stopped the search";
    }
    ASSERT_NO_FATAL_FAILURE(dealThroughDialog(L"123"));
    // Dealing a number must stop the running search within the wait, as a new game does.
    EXPECT_TRUE(waitForStop(30000)) << "the search went on";
    ASSERT_NO_FATAL_FAILURE(expectFreshLayout(123));
}

}  // namespace
