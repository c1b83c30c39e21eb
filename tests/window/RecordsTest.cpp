// The records dialog: a new record named in place and written to the record file, the
// rules of entering, the name field, and the duel on a record holder's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CommandFixture.h"
#include "GameFiles.h"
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

// Dialog control IDs and the two captions the records dialog can carry. The dialog shows kNaming
// while it waits for a name and kBrowsing otherwise, so the tests read its mode from its caption.
constexpr int kNameField = IDC_NAME_FIELD;
constexpr int kFirstName = IDC_RECORD_NAME_FIRST;
constexpr int kFirstScore = IDC_RECORD_SCORE_FIRST;
const wchar_t kBrowsing[] = L"Лучшие игроки";
const wchar_t kNaming[] = L"Введите Ваше имя";

// One group of two left: clicking it ends the game with the score 2 higher.
BoardSnapshot nearlyOver(int score) {
    // Each string is one column of the board and each digit is a cell's colour. The score passed
    // in is the one saved with the position.
    return GameFiles::positionFromColumns({"11", "2"}, score);
}

// Several groups are still open here, so the game goes on. Opening the records on this position
// enters the saved score as it stands.
BoardSnapshot midGame(int score) {
    return GameFiles::positionFromColumns({"1122", "3312", "44", "5", "2255"}, score);
}

// Builds the entry as the file holds it: the name in CP1251, the score narrowed to 16 bits and the
// layout's seed. All the scores used here fit that range.
RecordEntry entry(const std::wstring& name, int score, std::uint32_t seed) {
    return RecordEntry{cp1251::fromWide(name), static_cast<std::int16_t>(score), seed};
}

// Subclasses fill startingRecords in their constructors. Those run before SetUp, so the table is
// on disk before the program starts.
class RecordsTest : public CommandFixture {
  protected:
    void SetUp() override {
        // The record file the program finds when it starts.
        if (!startingRecords.empty()) {
            RecordTable table;
            // Row index is the place, counted from 0 at the top, so the vector's order is the
            // table's order.
            for (std::size_t row = 0; row < startingRecords.size(); ++row) {
                table.setEntry(static_cast<int>(row), startingRecords[row]);
            }
            // A failed write stops SetUp before the base SetUp. gtest then skips the test body.
            ASSERT_TRUE(GameFiles::writeRecords(program.workingDirectory(), table));
        }
        // Must come after the write, because the program reads the record file when it starts.
        CommandFixture::SetUp();
    }

    // The seed is saved with the position and later shows up in the record row. For example,
    // loadPosition(midGame(321), 4242) leads to a stored entry with seed 4242.
    void loadPosition(const BoardSnapshot& position, std::uint32_t seed) {
        const auto path = inWorkingDirectory(L"position.tsn");
        ASSERT_TRUE(GameFiles::writeBytes(path, GameFiles::savedGameBytes(position, seed)));
        loadThroughDialog(path);
        // Waits until the board on screen matches the position, so clicks that follow hit the
        // loaded cells.
        ASSERT_TRUE(waitForScreen(position));
    }

    // The records dialog with this caption, once it shows.
    HWND recordsDialog(const wchar_t* caption, DWORD timeoutMs = kPatience) const {
        // "#32770" is the system dialog class. The tests treat a null result as the dialog not
        // showing within the timeout.
        return WindowQueries::waitForWindow(program.processId(), L"#32770", caption, timeoutMs);
    }

    HWND openRecords(const wchar_t* caption) const {
        // Waiting on a given caption also checks the mode: a dialog that opens in the other mode
        // never matches, and the result is null.
        clickCommand(kRecords);
        return recordsDialog(caption);
    }

    static std::wstring rowName(HWND dialog, int row) {
        // Each row's name control has the ID kFirstName plus the row index, and score controls
        // follow the same rule. For example, kFirstScore + 5 is the sixth row's score.
        return WindowQueries::controlText(dialog, kFirstName + row);
    }
    static std::wstring rowScore(HWND dialog, int row) {
        return WindowQueries::controlText(dialog, kFirstScore + row);
    }
    static POINT centreOf(HWND window) {
        const RECT rect = WindowQueries::windowRect(window);
        // Uses screen coordinates from windowRect, halved with integer division, so the point can
        // go straight to the mouse.
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static void clickControl(HWND dialog, int id) {
        UserInput::leftClick(centreOf(GetDlgItem(dialog, id)));
    }
    static bool waitForCaption(HWND dialog, const std::wstring& caption) {
        // Polling is needed because the caption changes from naming to browsing only after the
        // program handles the commit.
        return waitUntil([&] { return WindowQueries::windowText(dialog) == caption; }, kPatience);
    }
    bool waitUntilClosed(HWND dialog) const {
        // A hidden dialog counts as closed as well as a destroyed one, so either way of ending it
        // passes.
        return waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kPatience);
    }
    // Types a name into the field and commits it with Enter.
    static void enterName(HWND dialog, const std::wstring& name) {
        HWND field = GetDlgItem(dialog, kNameField);
        // TypedText sends keystrokes to whatever holds the focus, so this relies on the field
        // having it once naming starts. EXPECT rather than ASSERT lets the caption check below
        // still report.
        EXPECT_TRUE(IsWindowVisible(field)) << "no name field";
        TypedText::type(name);
        UserInput::pressKey(VK_RETURN);
        // The switch to the browsing caption is the sign that the name was committed.
        EXPECT_TRUE(waitForCaption(dialog, kBrowsing));
    }
    // Whether some pixel of the control shows this colour (0x00RRGGBB).
    static bool showsColour(HWND control, std::uint32_t colour) {
        const Raster shot = ScreenPixels::capture(WindowQueries::windowRect(control));
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Masking drops the top byte of the captured pixel. For example, 0xFFFF6400 &
                // 0xFFFFFF gives 0xFF6400, which matches orange. The scan stops at the first
                // match; an empty capture returns false.
                if ((shot.pixel(x, y) & 0xFFFFFF) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    std::optional<RecordTable> recordsOnDisk() const {
        // Empty when no record file can be read. Several tests use that to tell whether the
        // program wrote the file at all.
        return GameFiles::readRecords(program.workingDirectory());
    }

    // Rows in place order from the top. When this is left empty, no file is written and the
    // program starts without a table.
    std::vector<RecordEntry> startingRecords;
};

TEST_F(RecordsTest, ARecordAtTheEndOfAGameIsNamedWrittenAndReadBackAfterARestart) {
    constexpr std::uint32_t kSeed = 777;
    // Starts at 500. Clicking the last group ends the game at 502, which beats the empty table.
    loadPosition(nearlyOver(500), kSeed);
    // Column 0, row 14 is a cell of the one remaining group, so this click ends the game.
    UserInput::leftClick(reader->cellCentre(0, 14));

    // The caption here ends in a space, and the match is exact.
    HWND gameOver = recordsDialog(L"Конец Игры ");
    ASSERT_NE(gameOver, nullptr) << "no game-over dialog";
    // Confirming the game-over dialog leads to name entry, because 502 earns a place.
    clickControl(gameOver, IDOK);
    HWND records = recordsDialog(kNaming);
    ASSERT_NE(records, nullptr) << "no name entry after the game";
    // The field lies exactly where the new row's name button was, and that button hides.
    HWND field = GetDlgItem(records, kNameField);
    HWND nameButton = GetDlgItem(records, kFirstName);
    ASSERT_TRUE(IsWindowVisible(field));
    EXPECT_FALSE(IsWindowVisible(nameButton));
    const RECT fieldRect = WindowQueries::rectInParent(field);
    const RECT buttonRect = WindowQueries::rectInParent(nameButton);
    EXPECT_TRUE(EqualRect(&fieldRect, &buttonRect));
    // With no earlier rows, the new score takes place 1: 500 + 2 = 502.
    EXPECT_EQ(rowScore(records, 0), L"502");

    enterName(records, L"Иван Петров");
    // The fresh row stands out in orange, name and score.
    for (int id : {kFirstName, kFirstScore}) {
        // Both controls of the new row must show orange (0xFF6400, RRGGBB). Polling allows for the
        // repaint after the commit.
        EXPECT_TRUE(waitUntil([&] { return showsColour(GetDlgItem(records, id), 0xFF6400); }))
            << "control " << id << " is not orange";
    }
    // Only the new row is marked. The score of the row below carries no orange.
    EXPECT_FALSE(showsColour(GetDlgItem(records, kFirstScore + 1), 0xFF6400));
    EXPECT_TRUE(IsWindowVisible(nameButton));
    EXPECT_FALSE(IsWindowVisible(field));
    EXPECT_EQ(rowName(records, 0), L"Иван Петров");
    const auto onDisk = recordsOnDisk();
    ASSERT_TRUE(onDisk.has_value()) << "tsvetnyak.dat not written";
    // The seed of the loaded position, 777, travels into the row together with name and score.
    EXPECT_EQ(onDisk->entry(0), entry(L"Иван Петров", 502, kSeed));
    // Every other row stays a default entry: the table held nothing before this game.
    for (int row = 1; row < RecordTable::kRows; ++row) {
        EXPECT_EQ(onDisk->entry(row), RecordEntry{}) << "row " << row;
    }
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntilClosed(records));

    // A new run of the program in the same place reads the table back.
    program.kill();
    // A fresh process in the same directory finds the file the first run wrote.
    ProgramUnderTest again(program.workingDirectory());
    ASSERT_TRUE(again.start());
    HWND mainAgain = again.waitForMainWindow();
    ASSERT_NE(mainAgain, nullptr);
    // The fixture's command helpers serve the first run, so the records button of the new window
    // is clicked by hand.
    UserInput::leftClick(centreOf(GetDlgItem(mainAgain, kRecords)));
    HWND shown = WindowQueries::waitForWindow(again.processId(), L"#32770", kBrowsing);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(rowName(shown, 0), L"Иван Петров");
    EXPECT_EQ(rowScore(shown, 0), L"502");
    // An unused row shows "0" as its score and an empty name.
    EXPECT_EQ(rowScore(shown, 1), L"0");
    again.kill();
}

TEST_F(RecordsTest, OpeningTheRecordsAgainWithoutAHigherScoreEntersNothing) {
    constexpr std::uint32_t kSeed = 4242;
    loadPosition(midGame(321), kSeed);
    // The table is empty, so the current score 321 asks for a name.
    HWND first = openRecords(kNaming);
    ASSERT_NE(first, nullptr);
    enterName(first, L"Аня");
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntilClosed(first));

    // The same score on the same seed asks nothing: the dialog opens in browsing mode.
    HWND second = openRecords(kBrowsing);
    ASSERT_NE(second, nullptr) << "the same result asked for a name again";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(second, kNameField)));
    EXPECT_EQ(rowName(second, 0), L"Аня");
    EXPECT_EQ(rowScore(second, 0), L"321");
    // Only one row was added. Row 2 shows an empty name and score "0".
    EXPECT_EQ(rowName(second, 1), L"");
    EXPECT_EQ(rowScore(second, 1), L"0");
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntilClosed(second));

    // A grown score on the same layout replaces its row rather than adding one.
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    HWND third = openRecords(kNaming);
    ASSERT_NE(third, nullptr) << "the grown score was not entered";
    enterName(third, L"Аня");
    const auto onDisk = recordsOnDisk();
    ASSERT_TRUE(onDisk.has_value());
    // The row for seed 4242 now holds the grown score. Row 2 stays empty, so the score replaced
    // the old row instead of adding one.
    EXPECT_EQ(onDisk->entry(0), entry(L"Аня", played->score, kSeed));
    EXPECT_EQ(onDisk->entry(1), RecordEntry{});
}

TEST_F(RecordsTest, TheStoredNameIsTheTypedOneCutTo35CharactersOrAQuestionMark) {
    struct Case {
        std::wstring typed;
        std::wstring stored;
    };
    // An empty name is stored as "?". A name within the limit is kept as typed. A 40-character
    // name is cut to its first 35 characters.
    const Case cases[] = {
        {L"", L"?"},
        {L"Player 1", L"Player 1"},
        {std::wstring(40, L'Я'), std::wstring(35, L'Я')},
    };
    int score = 100;
    std::uint32_t seed = 1000;
    for (const Case& named : cases) {
        SCOPED_TRACE("typed " + std::to_string(named.typed.size()) + " characters");
        // A better result on another layout: it enters at the top.
        score += 10;
        seed += 1;
        loadPosition(midGame(score), seed);
        HWND records = openRecords(kNaming);
        ASSERT_NE(records, nullptr);
        enterName(records, named.typed);
        EXPECT_EQ(rowName(records, 0), named.stored);
        const auto onDisk = recordsOnDisk();
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(onDisk->entry(0), entry(named.stored, score, seed));
        UserInput::pressKey(VK_ESCAPE);
        ASSERT_TRUE(waitUntilClosed(records));
    }
}

TEST_F(RecordsTest, EscapeDuringNameEntryStillWritesTheNewRow) {
    loadPosition(midGame(250), 99);
    HWND records = openRecords(kNaming);
    ASSERT_NE(records, nullptr);
    // Typed but not committed: Escape throws the text away, yet the row is still written with "?".
    TypedText::type(L"Не дописал");
    UserInput::pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntilClosed(records));
    const auto onDisk = recordsOnDisk();
    ASSERT_TRUE(onDisk.has_value()) << "the new row never reached the file";
    EXPECT_EQ(onDisk->entry(0), entry(L"?", 250, 99));

    // The same score reopened asks for nothing, and the row keeps its "?" name.
    HWND again = openRecords(kBrowsing);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rowName(again, 0), L"?");
}

TEST_F(RecordsTest, ARecordFileThatCannotBeWrittenIsReportedAndTheNameStays) {
    loadPosition(midGame(300), 17);
    // Another program holds the record file open without sharing: it cannot be replaced.
    const auto path = GameFiles::recordFile(program.workingDirectory());
    // Writes an empty table so that OPEN_EXISTING below finds a file to hold.
    ASSERT_TRUE(GameFiles::writeRecords(program.workingDirectory(), RecordTable{}));
    // A share mode of 0 refuses every other open for as long as the handle lives, so the program's
    // write fails.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Closes the handle even if an ASSERT below ends the test early.
    std::unique_ptr<void, decltype(&CloseHandle)> closeAtEnd(held, &CloseHandle);

    HWND records = openRecords(kNaming);
    ASSERT_NE(records, nullptr);
    TypedText::type(L"Борис");
    UserInput::pressKey(VK_RETURN);
    MessageBoxDriver box(program.processId(), L"Внимание!");
    ASSERT_TRUE(box.found()) << "the failed write is silent";
    EXPECT_NE(box.text().find(L"Не удалось записать таблицу рекордов"), std::wstring::npos);
    EXPECT_TRUE(box.hasButton(IDOK));
    // The warning offers OK alone: there is no way to retry or go back to editing.
    EXPECT_FALSE(box.hasButton(IDCANCEL));
    ASSERT_TRUE(box.press(IDOK));
    // After OK the dialog still moves to browsing. The name shows in the row even though the file
    // kept the old table.
    EXPECT_TRUE(waitForCaption(records, kBrowsing));
    EXPECT_EQ(rowName(records, 0), L"Борис");
    // The handle is released first, because reading the file while it is held would fail as well.
    closeAtEnd.reset();
    EXPECT_EQ(recordsOnDisk(), RecordTable{}) << "the file changed after all";
}

TEST_F(RecordsTest, EnterWhileBrowsingClosesTheDialog) {
    // A dialog opened without a new score starts out browsing.
    HWND records = openRecords(kBrowsing);
    ASSERT_NE(records, nullptr);
    UserInput::pressKey(VK_RETURN);
    EXPECT_TRUE(waitUntilClosed(records));
}

TEST_F(RecordsTest, TheNameFieldTakesTheFocusAndRingsWhileTheMouseIsOverIt) {
    loadPosition(midGame(150), 5);
    HWND records = openRecords(kNaming);
    ASSERT_NE(records, nullptr);
    HWND field = GetDlgItem(records, kNameField);
    // The ring lies one pixel outside the field's client area: light blue while hovered,
    // black at rest.
    RECT client{};
    GetClientRect(field, &client);
    const POINT ring =
        WindowQueries::clientToScreen(field, POINT{(client.left + client.right) / 2, -1});
    auto borderColour = [&] {
        // Captures that single pixel. Masking to 0x00RRGGBB makes it comparable with kRing and
        // with 0 for black.
        const Raster shot = ScreenPixels::capture(RECT{ring.x, ring.y, ring.x + 1, ring.y + 1});
        return shot.pixel(0, 0) & 0xFFFFFF;
    };
    constexpr std::uint32_t kRing = 0x6464FF;
    // The keyboard goes elsewhere first.
    UserInput::pressKey(VK_TAB);
    TypedText::type(L"x");
    UserInput::moveTo(centreOf(field));
    EXPECT_TRUE(waitUntil([&] { return borderColour() == kRing; }, kPatience)) << "no hover ring";
    TypedText::type(L"Юля");
    EXPECT_TRUE(waitUntil([&] { return WindowQueries::windowText(field) == L"Юля"; }))
        << "the field holds " << testing::PrintToString(WindowQueries::windowText(field));
    // Off the field: the ring goes within a few timer ticks.
    UserInput::moveTo(centreOf(GetDlgItem(records, kFirstScore + 5)));
    EXPECT_TRUE(waitUntil([&] { return borderColour() == 0; }, kPatience)) << "the ring stays";
}

// 0x00BBGGRR as the system keeps colours, 0x00RRGGBB as the screen shows them.
std::uint32_t onScreen(COLORREF colour) {
    // Example: the orange RGB(255,100,0) is stored as 0x000064FF and becomes 0xFF6400 here.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST_F(RecordsTest, ASystemColourChangeGivesTheFieldTheSystemsButtonColours) {
    loadPosition(midGame(150), 6);
    HWND records = openRecords(kNaming);
    ASSERT_NE(records, nullptr);
    HWND field = GetDlgItem(records, kNameField);
    // The same colours set again: the system still tells every window of a change.
    const int element = COLOR_BTNFACE;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // SetSysColors sends WM_SYSCOLORCHANGE to top-level windows even though the value is
    // unchanged. This makes the program take up the system colours without changing what the user
    // sees.
    ASSERT_TRUE(SetSysColors(1, &element, &face));
    RECT client{};
    GetClientRect(field, &client);
    // top is one pixel above the client area and bottom is the first pixel below it, both at the
    // field's middle column.
    const POINT top = WindowQueries::clientToScreen(field, POINT{client.right / 2, -1});
    const POINT bottom =
        WindowQueries::clientToScreen(field, POINT{client.right / 2, client.bottom});
    auto colourAt = [](POINT point) {
        return ScreenPixels::capture(RECT{point.x, point.y, point.x + 1, point.y + 1}).pixel(0, 0) &
               0xFFFFFF;
    };
    UserInput::moveTo(centreOf(field));
    // While hovered, the frame shows the button shadow above and the highlight below, instead of
    // the light blue ring.
    EXPECT_TRUE(waitUntil([&] {
        return colourAt(top) == onScreen(GetSysColor(COLOR_BTNSHADOW)) &&
               colourAt(bottom) == onScreen(GetSysColor(COLOR_BTNHIGHLIGHT));
    })) << "the hover ring keeps its own colours";
    UserInput::moveTo(centreOf(GetDlgItem(records, kFirstScore + 5)));
    // At rest, the frame's top row matches the button face colour that was set again above.
    EXPECT_TRUE(waitUntil([&] { return colourAt(top) == onScreen(face); }))
        << "the frame at rest is not the button face";
}

class RecordsWithHoldersTest : public RecordsTest {
  protected:
    static constexpr std::uint32_t kMasterSeed = 31337;
    static constexpr std::uint32_t kPupilSeed = 2024;
    RecordsWithHoldersTest() {
        // Two holders take places 1 and 2: 900 on seed 31337 and 400 on seed 2024. The constructor
        // runs before SetUp, so they are in the file when the program starts.
        startingRecords = {entry(L"Мастер", 900, kMasterSeed), entry(L"Ученик", 400, kPupilSeed)};
    }
};

TEST_F(RecordsWithHoldersTest, ADuelIsOfferedCancelledAndThenAccepted) {
    // The board as first dealt, kept to prove that the duel deals a different layout.
    const BoardSnapshot before = screenState();
    HWND records = openRecords(kBrowsing);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(rowName(records, 0), L"Мастер");
    EXPECT_EQ(rowScore(records, 1), L"400");

    clickControl(records, kFirstName + 1);
    MessageBoxDriver cancelled(program.processId(), L"Внимание!");
    ASSERT_TRUE(cancelled.found()) << "no duel offer";
    // The question names the place of the row clicked: the second row asks about place 2.
    EXPECT_EQ(cancelled.text(), ProgramTexts::duelQuestion(2));
    EXPECT_TRUE(cancelled.hasButton(IDOK));
    // Cancelling only dismisses the offer; the dialog stays open in browsing mode.
    ASSERT_TRUE(cancelled.press(IDCANCEL));
    EXPECT_TRUE(IsWindowVisible(records)) << "cancelling closed the records";
    EXPECT_EQ(WindowQueries::windowText(records), kBrowsing);

    // An empty row offers nothing.
    clickControl(records, kFirstScore + 5);
    // The sixth row is empty. A short 500 ms wait shows that no offer comes.
    EXPECT_FALSE(MessageBoxDriver(program.processId(), L"Внимание!", 500).found());

    // A row's score control offers the duel just as its name does.
    clickControl(records, kFirstScore);
    MessageBoxDriver accepted(program.processId(), L"Внимание!");
    ASSERT_TRUE(accepted.found());
    EXPECT_EQ(accepted.text(), ProgramTexts::duelQuestion(1));
    ASSERT_TRUE(accepted.press(IDOK));
    EXPECT_TRUE(waitUntilClosed(records));

    // Deals the expected layout locally from the master's seed 31337, with an empty record file.
    // The screen is then compared with it.
    Game duel(RecordFile{}, [] { return 0u; });
    duel.setSeed(kMasterSeed);
    duel.newGame(true);
    // The layout must differ from the first deal, or the screen check below could pass on the old
    // board.
    EXPECT_NE(duel.state().cells, before.cells);
    EXPECT_TRUE(waitForScreen(duel.state())) << "the record holder's layout is not dealt";
    EXPECT_EQ(counter(IDC_COMPUTER_SCORE), L"0");
    // The layout from its start: nothing to undo.
    clickCommand(kUndo);
    // Waiting until the undo is handled keeps the next check from running before the program
    // reacts. The board must then still show the fresh deal.
    ASSERT_TRUE(waitForInputHandled(duel.state()));
    EXPECT_TRUE(waitForScreen(duel.state()));
}

TEST_F(RecordsWithHoldersTest, FilledRowsOfferTheDuelInATooltip) {
    HWND records = openRecords(kBrowsing);
    ASSERT_NE(records, nullptr);
    std::optional<std::wstring> tip;
    // The second row holds a record, so hovering it should bring up the duel tooltip.
    UserInput::moveTo(centreOf(GetDlgItem(records, kFirstName + 1)));
    EXPECT_TRUE(waitUntil(
        [&] {
            tip = WindowQueries::shownTooltipText(program.processId());
            return tip == L"Обыграть";
        },
        kPatience))
        << "no tooltip on a filled row";
    // Row 7 is empty: only two holders exist.
    UserInput::moveTo(centreOf(GetDlgItem(records, kFirstName + 6)));
    // The filled row's tooltip goes first; then none may come for the empty row.
    EXPECT_TRUE(waitUntil([&] {
        tip = WindowQueries::shownTooltipText(program.processId());
        // No tooltip at all and an empty text both count as none.
        return !tip || tip->empty();
    }));
    EXPECT_TRUE(holdsThroughout(
        [&] {
            tip = WindowQueries::shownTooltipText(program.processId());
            return !tip || tip->empty();
        },
        1500))
        << "an empty row has a tooltip: " << testing::PrintToString(tip);
}

TEST_F(RecordsWithHoldersTest, ARowClickedDuringNameEntryTakesTheNameFirst) {
    // 500 lies between 900 and 400, so the new row takes place 2, at row index 1.
    loadPosition(midGame(500), 8);
    HWND records = openRecords(kNaming);
    ASSERT_NE(records, nullptr);
    // Between the two holders: place 2.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(records, kNameField)));
    EXPECT_EQ(rowScore(records, 1), L"500");
    TypedText::type(L"Новичок");
    // The name is typed but not committed with Enter. Clicking row 1 commits it before the offer
    // shows.
    clickControl(records, kFirstName);
    MessageBoxDriver offer(program.processId(), L"Внимание!");
    ASSERT_TRUE(offer.found());
    EXPECT_EQ(offer.text(), ProgramTexts::duelQuestion(1));
    const auto onDisk = recordsOnDisk();
    ASSERT_TRUE(onDisk.has_value());
    // The file already holds the name at place 2 while the offer is still open, and the 400 row
    // has moved down to place 3.
    EXPECT_EQ(onDisk->entry(1), entry(L"Новичок", 500, 8));
    EXPECT_EQ(onDisk->entry(2), entry(L"Ученик", 400, kPupilSeed));
    ASSERT_TRUE(offer.press(IDCANCEL));
    EXPECT_EQ(WindowQueries::windowText(records), kBrowsing);
    EXPECT_EQ(rowName(records, 1), L"Новичок");
    // Cancelling returns to browsing, and the name button shows again where the field was.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(records, kFirstName + 1)));
}

// Names as long as a row can take: bars at both ends, so that a cut at either end shows.
class RecordsWithLongNamesTest : public RecordsTest {
  protected:
    RecordsWithLongNamesTest() {
        // Row 2's name is asserted below to be 36 characters long. The scores work out to 1000 -
        // 35 = 965 and 1000 - 36 = 964, so the 35-character name comes first.
        for (const int length : {35, RecordTable::kMaxNameLength}) {
            // A bar, length - 2 dashes and a bar make exactly length characters.
            const std::wstring name = L"|" + std::wstring(length - 2, L'-') + L"|";
            startingRecords.push_back(entry(name, 1000 - length, 7));
        }
    }

    // The columns of the control where a bar stands (ink much taller than the dashes'),
    // as runs: {first column, last column}.
    static std::vector<std::pair<int, int>> barsShown(HWND control) {
        const Raster shot = ScreenPixels::capture(WindowQueries::windowRect(control));
        // ink counts the light pixels in each column. Only the red channel is tested, above 128,
        // as the sign of light text on a dark row.
        std::vector<int> ink(static_cast<std::size_t>(shot.width()), 0);
        int tallest = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                const std::uint32_t pixel = shot.pixel(x, y);
                // Light text on the dark rows.
                ink[static_cast<std::size_t>(x)] += ((pixel >> 16) & 0xFF) > 128 ? 1 : 0;
            }
            tallest = std::max(tallest, ink[static_cast<std::size_t>(x)]);
        }
        std::vector<std::pair<int, int>> bars;
        for (int x = 0; x < shot.width(); ++x) {
            // A column counts as a bar when its ink reaches 60% of the tallest column. For
            // example, a tallest of 20 needs at least 12. The tallest > 0 guard gives no bars on a
            // blank capture.
            if (tallest > 0 && ink[static_cast<std::size_t>(x)] * 10 >= tallest * 6) {
                // A column next to the current run extends it. Any gap starts a new run.
                if (!bars.empty() && bars.back().second == x - 1) {
                    bars.back().second = x;
                } else {
                    bars.emplace_back(x, x);
                }
            }
        }
        return bars;
    }
};

// A long name shows whole, both its first and its last letter in the row.
TEST_F(RecordsWithLongNamesTest, ALongNameShowsInFull) {
    HWND records = openRecords(kBrowsing);
    ASSERT_NE(records, nullptr);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        HWND name = GetDlgItem(records, kFirstName + row);
        ASSERT_EQ(rowName(records, row).size(), row == 0 ? 35u : 36u);
        const int width =
            WindowQueries::windowRect(name).right - WindowQueries::windowRect(name).left;
        std::vector<std::pair<int, int>> bars;
        // Repeats until exactly two bars are found, which gives the row time to paint.
        EXPECT_TRUE(waitUntil(
            [&] {
                bars = barsShown(name);
                return bars.size() == 2;
            },
            kPatience))
            << "bars seen: " << bars.size();
        if (bars.size() == 2) {
            // Both bars must sit in the outer quarters. For a control 200 pixels wide, the first
            // must start before 50 and the last must end after 150.
            EXPECT_LT(bars.front().first, width / 4) << "the name's start is cut";
            EXPECT_GT(bars.back().second, width * 3 / 4) << "the name's end is cut";
        }
    }
}

class RecordsFullTableTest : public RecordsTest {
  protected:
    RecordsFullTableTest() {
        for (int row = 0; row < RecordTable::kRows; ++row) {
            // Fills every row with scores 1000, 900, … and seeds 50 onward. Row 9 is therefore
            // "Игрок 10" with a score of 1000 - 900 = 100.
            startingRecords.push_back(
                entry(L"Игрок " + std::to_wstring(row + 1), 1000 - 100 * row, 50 + row));
        }
    }
};

TEST_F(RecordsFullTableTest, AGameThatEntersNothingStillEndsWithTheRecords) {
    // The game ends at 2, below the lowest row's 100, so nothing is entered.
    loadPosition(nearlyOver(0), 3);
    UserInput::leftClick(reader->cellCentre(0, 14));
    HWND gameOver = recordsDialog(L"Конец Игры ");
    ASSERT_NE(gameOver, nullptr);
    clickControl(gameOver, IDOK);
    // Even without an entry, the end of the game opens the records, in browsing mode.
    HWND records = recordsDialog(kBrowsing);
    ASSERT_NE(records, nullptr) << "no records after the game";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(records, kNameField)));
    EXPECT_EQ(rowName(records, 9), L"Игрок 10");
    EXPECT_EQ(rowScore(records, 9), L"100");
    UserInput::pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntilClosed(records));
    const auto onDisk = recordsOnDisk();
    ASSERT_TRUE(onDisk.has_value());
    // The lowest row on disk keeps its 100. The game changed nothing in the file.
    EXPECT_EQ(onDisk->score(9), 100);
}

}  // namespace
