// Saving and loading through the system's file dialogs, with real files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "CommandFixture.h"
#include "GameFiles.h"
#include "MessageBoxDriver.h"
#include "Wait.h"
#include "WindowQueries.h"

namespace {

// A position a few moves from its end, and the layout seed it came from.
const BoardSnapshot kMidGame =
    GameFiles::positionFromColumns({"1122", "3312", "44", "5", "2255"}, 321);
constexpr std::uint32_t kMidGameSeed = 0x12345678;

using CommandsFileTest = CommandFixture;

TEST_F(CommandsFileTest, ALoadedGameShowsAndSavesBackByteForByte) {
    const auto saved = GameFiles::savedGameBytes(kMidGame, kMidGameSeed);
    ASSERT_TRUE(GameFiles::writeBytes(inWorkingDirectory(L"mid.tsn"), saved));
    loadThroughDialog(inWorkingDirectory(L"mid.tsn"));
    EXPECT_TRUE(waitForScreen(kMidGame)) << "the loaded position is not on the screen";

    FileDialogDriver dialog = openSaveDialog();
    ASSERT_TRUE(dialog.found()) << "no save dialog";
    // The proposed name stays save.tsn even though the game came from mid.tsn, so a load does not
    // carry its file name over to the save dialog.
    EXPECT_EQ(dialog.fileName(), L"save.tsn");
    dialog.typeAndConfirm(inWorkingDirectory(L"copy.tsn").wstring());
    ASSERT_TRUE(dialog.waitUntilClosed());
    std::optional<std::vector<std::uint8_t>> written;
    // The program may write the file after the dialog has closed, so the read is repeated until
    // all 328 bytes are there; a single read could find the file missing or only partly written.
    ASSERT_TRUE(waitUntil([&] {
        written = GameFiles::readBytes(inWorkingDirectory(L"copy.tsn"));
        return written && written->size() == 328;
    }));
    EXPECT_EQ(*written, saved);
}

// A move is played first so that the history holds something an undo could bring back if the load
// had kept it.
TEST_F(CommandsFileTest, AfterALoadThereIsNothingToUndo) {
    ASSERT_TRUE(playSomeGroup().has_value());
    ASSERT_TRUE(GameFiles::writeBytes(inWorkingDirectory(L"mid.tsn"),
                                      GameFiles::savedGameBytes(kMidGame, kMidGameSeed)));
    loadThroughDialog(inWorkingDirectory(L"mid.tsn"));
    ASSERT_TRUE(waitForScreen(kMidGame));
    clickCommand(kUndo);
    // This waits until the undo click has been handled; without it, the screen check below would
    // pass at once, before the undo had any chance to act.
    ASSERT_TRUE(waitForInputHandled(kMidGame));
    EXPECT_TRUE(waitForScreen(kMidGame)) << "an undo reached behind the load";
}

// The expected layout is dealt off the screen by a Game given the same seed, so the restart must
// reproduce it cell for cell.
TEST_F(CommandsFileTest, ARestartAfterALoadDealsTheLoadedSeedsLayout) {
    ASSERT_TRUE(GameFiles::writeBytes(inWorkingDirectory(L"mid.tsn"),
                                      GameFiles::savedGameBytes(kMidGame, kMidGameSeed)));
    loadThroughDialog(inWorkingDirectory(L"mid.tsn"));
    ASSERT_TRUE(waitForScreen(kMidGame));
    Game expected(RecordFile{}, [] { return 0u; });
    expected.setSeed(kMidGameSeed);
    expected.newGame(true);
    rightClickCommand(kNewGame);
    EXPECT_TRUE(waitForScreen(expected.state()));
}

TEST_F(CommandsFileTest, SavingAddsTheExtensionAndWritesThePositionOnTheScreen) {
    ASSERT_TRUE(playSomeGroup().has_value());
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    // The comparison with the file needs every column of the position on the screen. If a move
    // emptied a column, the snapshot no longer stands for the whole board, so the test stops here.
    ASSERT_EQ(played->lastColumn, kColumns - 1) << "a column emptied: its top is not on screen";

    FileDialogDriver dialog = openSaveDialog();
    ASSERT_TRUE(dialog.found());
    dialog.typeAndConfirm(inWorkingDirectory(L"mine").wstring());
    ASSERT_TRUE(dialog.waitUntilClosed());
    std::optional<std::vector<std::uint8_t>> written;
    ASSERT_TRUE(waitUntil([&] {
        written = GameFiles::readBytes(inWorkingDirectory(L"mine.tsn"));
        return written && written->size() == 328;
    })) << "no mine.tsn";
    // The seed is not known yet, so the expected bytes carry seed 0. Only the first 324 bytes, the
    // part ahead of the seed, are compared.
    const auto expected = GameFiles::savedGameBytes(*played, 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 324, written->begin()))
        << "the saved position differs from the one on the screen";

    // The saved seed is the layout's: restarting gives the layout that the file names.
    std::uint32_t seed = 0;
    // The last four bytes, 324 through 327, hold the seed. memcpy reads them in the byte order of
    // the machine that runs the test.
    std::memcpy(&seed, written->data() + 324, sizeof seed);
    Game layout(RecordFile{}, [] { return 0u; });
    layout.setSeed(seed);
    layout.newGame(true);
    rightClickCommand(kNewGame);
    EXPECT_TRUE(waitForScreen(layout.state())) << "the saved seed is not the layout's";
}

// withButton finds the question by the button it offers. Answering No must leave the save dialog
// open and the old file untouched.
TEST_F(CommandsFileTest, SavingOverAFileAsksFirst) {
    const std::vector<std::uint8_t> old(328, 0);
    ASSERT_TRUE(GameFiles::writeBytes(inWorkingDirectory(L"old.tsn"), old));

    FileDialogDriver first = openSaveDialog();
    ASSERT_TRUE(first.found());
    first.typeAndConfirm(inWorkingDirectory(L"old.tsn").wstring());
    MessageBoxDriver refuse = MessageBoxDriver::withButton(program.processId(), IDNO);
    ASSERT_TRUE(refuse.found()) << "no question before overwriting";
    ASSERT_TRUE(refuse.press(IDNO));
    // Back in the save dialog, which the user leaves.
    ASSERT_TRUE(first.cancel());
    EXPECT_EQ(GameFiles::readBytes(inWorkingDirectory(L"old.tsn")), old);

    FileDialogDriver second = openSaveDialog();
    ASSERT_TRUE(second.found());
    second.typeAndConfirm(inWorkingDirectory(L"old.tsn").wstring());
    MessageBoxDriver accept = MessageBoxDriver::withButton(program.processId(), IDYES);
    ASSERT_TRUE(accept.found());
    ASSERT_TRUE(accept.press(IDYES));
    ASSERT_TRUE(second.waitUntilClosed());
    const BoardSnapshot shown = screenState();
    // Only the size and the first 23 bytes are compared with a fresh save of the shown position,
    // which leaves out the cells and the seed. A replaced file must have the new size and begin
    // the way the program's own saves begin.
    EXPECT_TRUE(waitUntil([&] {
        const auto now = GameFiles::readBytes(inWorkingDirectory(L"old.tsn"));
        return now && now->size() == 328 &&
               std::equal(now->begin(), now->begin() + 23,
                          GameFiles::savedGameBytes(shown, 0).begin());
    })) << "the file was not replaced";
}

// Both dialogs are opened and cancelled in turn. Neither may change the board or write save.tsn,
// the name the save dialog proposes.
TEST_F(CommandsFileTest, CancellingTheDialogsChangesNothing) {
    const BoardSnapshot before = screenState();
    clickCommand(kLoad);
    FileDialogDriver open(program.processId(), mainWindow);
    ASSERT_TRUE(open.found());
    ASSERT_TRUE(open.cancel());
    FileDialogDriver save = openSaveDialog();
    ASSERT_TRUE(save.found());
    ASSERT_TRUE(save.cancel());
    EXPECT_TRUE(waitForScreen(before));
    EXPECT_FALSE(std::filesystem::exists(inWorkingDirectory(L"save.tsn")));
}

// One file that the refusal test loads. Each case is loaded in turn, and bytes is written
// beforehand under name when present.
struct RefusedFile {
    const wchar_t* name;
    // nullopt: no such file.
    std::optional<std::vector<std::uint8_t>> bytes;
};

// Takes bytes by value, so the good save it is built from stays whole for the next case. at must
// lie inside bytes, since indexing is not checked.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Works on a copy and either cuts the tail or pads with zeros. For example, 327 drops the last
// byte of the seed, and 329 adds one zero byte after it.
std::vector<std::uint8_t> resized(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

TEST_F(CommandsFileTest, AFileThatIsNoSavedGameIsRefusedAloudAndTheGameStays) {
    const auto good = GameFiles::savedGameBytes(kMidGame, kMidGameSeed);
    const RefusedFile cases[] = {
        {L"missing.tsn", std::nullopt},
        {L"empty.tsn", std::vector<std::uint8_t>{}},
        {L"short.tsn", resized(good, 327)},
        {L"long.tsn", resized(good, 329)},
        // Colour 7 in the bottom cell of column 0.
        {L"colour.tsn", withByte(good, 23 + 14, 7)},
        // A block floating above the empty cells of column 2.
        {L"floating.tsn", withByte(good, 23 + 2 * 15 + 3, 1)},
    };
    // A move first, so that the history has something to lose.
    const BoardSnapshot start = screenState();
    const auto played = playSomeGroup();
    ASSERT_TRUE(played.has_value());
    for (const RefusedFile& file : cases) {
        // SCOPED_TRACE takes a narrow string. Each wchar_t is narrowed one by one, which keeps
        // these names intact because they are plain ASCII.
        SCOPED_TRACE(std::string(file.name, file.name + wcslen(file.name)));
        if (file.bytes) {
            ASSERT_TRUE(GameFiles::writeBytes(inWorkingDirectory(file.name), *file.bytes));
        }
        // For missing.tsn nothing was written, so the dialog is given a name that does not exist
        // on disk.
        loadThroughDialog(inWorkingDirectory(file.name));
        MessageBoxDriver box(program.processId(), L"Внимание!");
        ASSERT_TRUE(box.found()) << "the refusal is silent";
        EXPECT_NE(box.text().find(file.name), std::wstring::npos) << "the box names no file";
        EXPECT_NE(box.text().find(L"не удалось прочитать"), std::wstring::npos);
        EXPECT_TRUE(box.hasButton(IDOK));
        EXPECT_FALSE(box.hasButton(IDCANCEL));
        ASSERT_TRUE(box.press(IDOK));
        // After each refusal the board must still show the position left by the move, not the
        // start and not anything from the file.
        EXPECT_TRUE(waitForScreen(*played)) << "the game changed";
    }
    // The history is still there: the move comes back off.
    clickCommand(kUndo);
    // Every refused load must leave the history as it was, so one undo still returns to the layout
    // from before the move.
    EXPECT_TRUE(waitForScreen(start));
}

TEST_F(CommandsFileTest, AFailedSaveIsReportedAndTheOldFileStays) {
    const std::vector<std::uint8_t> old(328, 0);
    const auto target = inWorkingDirectory(L"kept.tsn");
    ASSERT_TRUE(GameFiles::writeBytes(target, old));
    // Write-protected, and held open without sharing as another program would hold it.
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle is closed when the test leaves the scope, including through a failed ASSERT.
    std::unique_ptr<void, decltype(&CloseHandle)> closeAtEnd(held, &CloseHandle);

    FileDialogDriver dialog = openSaveDialog();
    ASSERT_TRUE(dialog.found());
    dialog.typeAndConfirm(target.wstring());
    // The file exists, so the overwrite question comes first. Answering Yes lets the program try
    // the write that is meant to fail.
    MessageBoxDriver overwrite = MessageBoxDriver::withButton(program.processId(), IDYES);
    ASSERT_TRUE(overwrite.found());
    ASSERT_TRUE(overwrite.press(IDYES));
    MessageBoxDriver box(program.processId(), L"Внимание!");
    ASSERT_TRUE(box.found()) << "the failed save is silent";
    EXPECT_NE(box.text().find(L"Не удалось сохранить"), std::wstring::npos);
    EXPECT_NE(box.text().find(L"kept.tsn"), std::wstring::npos);
    EXPECT_TRUE(box.hasButton(IDOK));
    EXPECT_FALSE(box.hasButton(IDCANCEL));
    ASSERT_TRUE(box.press(IDOK));
    // The handle is closed before the read, since a handle held with share mode 0 would refuse the
    // test's own read as well.
    closeAtEnd.reset();
    EXPECT_EQ(GameFiles::readBytes(target), old);
    // The read-only flag is cleared so that the file can be removed along with the working
    // directory later.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
