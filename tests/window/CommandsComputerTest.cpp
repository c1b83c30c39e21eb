// What the commands leave of the computer player: a search that goes on, a finished
// result that a restart keeps, and the reset that a duel brings.
#include <gtest/gtest.h>

#include "ComputerFixture.h"
#include "GameFiles.h"
#include "MessageBoxDriver.h"
#include "UserInput.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "resource.h"
#include "storage/Cp1251.h"

namespace {

constexpr int kSlowSmartness = 4;
// The seed that the fixture's short game carries.
constexpr std::uint32_t kShortGameSeed = 777;

using CommandsComputerTest = ComputerFixture;

TEST_F(CommandsComputerTest, CancellingTheLoadDialogLeavesTheSearchRunning) {
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForScore(30000));
    clickCommand(kLoad);
    FileDialogDriver dialog(program.processId(), mainWindow);
    ASSERT_TRUE(dialog.found());
    ASSERT_TRUE(dialog.cancel());
    // A stopped search never shows the replay button; one left alone ends with it.
    EXPECT_TRUE(waitForFinish(60000)) << "the search was stopped";
    EXPECT_NE(counter(kComputerScore), L"0");
}

TEST_F(CommandsComputerTest, UndoDuringTheSearchTakesTheMoveBackAndTheSearchGoesOn) {
    const BoardSnapshot start = screenState();
    ASSERT_TRUE(playSomeGroup().has_value());
    setSmartness(kSlowSmartness);
    ASSERT_TRUE(startComputer());
    clickCommand(kUndo);
    EXPECT_TRUE(waitForScreen(start));
    EXPECT_TRUE(waitForFinish(60000)) << "the search was stopped";
    EXPECT_NE(counter(kComputerScore), L"0");
}

TEST_F(CommandsComputerTest, ARestartKeepsTheComputersFinishedResult) {
    loadShortGame();
    setSmartness(1);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(30000));
    const std::wstring result = counter(kComputerScore);
    ASSERT_NE(result, L"0");
    ASSERT_TRUE(playSomeGroup().has_value());
    rightClickCommand(kNewGame);
    // The loaded game's layout from its start.
    Game layout(RecordFile{}, [] { return 0u; });
    layout.setSeed(kShortGameSeed);
    layout.newGame(true);
    EXPECT_TRUE(waitForScreen(layout.state())) << "not the same layout from its start";
    EXPECT_EQ(counter(kComputerScore), result);
    EXPECT_TRUE(shows(kReplay));
    // A new layout drops the result.
    clickCommand(kNewGame);
    EXPECT_TRUE(waitUntil([&] { return counter(kComputerScore) == L"0" && !shows(kReplay); }));
}

class CommandsDuelTest : public ComputerFixture {
  protected:
    static constexpr std::uint32_t kHolderSeed = 555;
    void SetUp() override {
        RecordTable table;
        table.setEntry(0, RecordEntry{cp1251::fromWide(L"Мастер"), 700, kHolderSeed});
        ASSERT_TRUE(GameFiles::writeRecords(program.workingDirectory(), table));
        ComputerFixture::SetUp();
    }
};

TEST_F(CommandsDuelTest, ADuelDropsTheComputersFinishedResult) {
    loadShortGame();
    setSmartness(1);
    ASSERT_TRUE(startComputer());
    ASSERT_TRUE(waitForFinish(30000));
    ASSERT_NE(counter(kComputerScore), L"0");

    clickCommand(kRecords);
    // The short game's score enters the table first: its name is left as it is.
    HWND records =
        WindowQueries::waitForWindow(program.processId(), L"#32770", L"Введите Ваше имя");
    ASSERT_NE(records, nullptr);
    UserInput::pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return WindowQueries::windowText(records) == L"Лучшие игроки"; },
                          kPatience));
    const RECT row = WindowQueries::windowRect(GetDlgItem(records, IDC_RECORD_NAME_FIRST));
    UserInput::leftClick(POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    MessageBoxDriver offer(program.processId(), L"Внимание!");
    ASSERT_TRUE(offer.found());
    ASSERT_TRUE(offer.press(IDOK));

    Game duel(RecordFile{}, [] { return 0u; });
    duel.setSeed(kHolderSeed);
    duel.newGame(true);
    EXPECT_TRUE(waitForScreen(duel.state()));
    EXPECT_TRUE(waitUntil([&] { return counter(kComputerScore) == L"0" && !shows(kReplay); }));
}

}  // namespace
