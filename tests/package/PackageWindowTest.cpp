// The program from the download: unpacked into an empty folder and started from there, as
// a player starts it, it comes up with its window and its board.
#include <gtest/gtest.h>

#include "BoardReader.h"
#include "ProgramFixture.h"
#include "ProgramUnderTest.h"
#include "Wait.h"
#include "WindowQueries.h"

namespace {

TEST(PackageTest, TheUnpackedProgramShowsItsWindowAndBoard) {
    parkPointerInCorner();
    const std::wstring folder = ProgramUnderTest::fromUnixPath(TSV_UNPACKED_FOLDER);
    ProgramUnderTest program(folder, folder + L"\\tsvetnyak.exe");
    ASSERT_TRUE(program.start()) << "cannot start the unpacked program, error " << GetLastError();
    HWND mainWindow = program.waitForMainWindow(kPatience);
    ASSERT_NE(mainWindow, nullptr) << "no main window";
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    const BoardReader reader(mainWindow);
    ASSERT_TRUE(reader.picturesLoaded());
    const auto board = reader.waitForRead(kPatience);
    ASSERT_TRUE(board.has_value()) << "the board is not on the screen";
    int blocks = 0;
    for (const auto cell : board->state.cells) {
        blocks += cell != 0 ? 1 : 0;
    }
    EXPECT_EQ(blocks, 300) << "a new game fills the board";
    EXPECT_TRUE(WindowQueries::waitUntilPainted(mainWindow));
    program.kill();
}

}  // namespace
