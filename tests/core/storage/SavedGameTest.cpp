/*
 * Tests saving and loading a game as a 328-byte file: the exact byte layout, a load that restores
 * position and seed but clears history and marks, refusal of damaged or impossible files without
 * touching the game, and a save that keeps the old file when its temporary file cannot be written.
 * gameInProgress builds the shared game. Each test writes a file with Game::saveGame, either from
 * a game or as hand-altered bytes, then loads it into another Game and compares state, seed,
 * history, marks and picture.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Positions.h"
#include "TempDir.h"
#include "storage/SavedGame.h"

namespace {

// Row index of the bottom row.
constexpr int kBottom = kRows - 1;

// A game a few moves in, highlighted, with some history.
Game gameInProgress() {
    Game game = testGame();
    game.setSeed(0xDEADBEEF);
    game.newGame(true);
    // Scans column 0 from the bottom up, highlighting each cell, and counts only moves that
    // removed a group; after each removal it restarts from the bottom. The game ends with three
    // moves of history and a mark at (3, bottom).
    for (int moves = 0; moves < 3;) {
        for (int r = kBottom; r >= 0; --r) {
            game.highlightAt(0, r);
            if (game.removeGroup(0, r)) {
                game.collapse();
                ++moves;
                break;
            }
        }
    }
    game.highlightAt(3, kBottom);
    return game;
}

TEST(SavedGameTest, FileHoldsThePositionAndTheSeedByteForByte) {
    TempDir dir;
    Game game = gameInProgress();
    ASSERT_TRUE(game.saveGame(dir / "save.tsn"));
    const auto bytes = TempDir::readAll(dir / "save.tsn");
    // Layout: score as little-endian uint16 in 0 and 1, lastColumn at 2, column tops from 3, cells
    // from 23, a zero at 323 and the seed little-endian in 324 to 327.
    ASSERT_EQ(bytes.size(), 328u);
    const BoardSnapshot& state = game.state();
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<std::uint16_t>(state.score));
    EXPECT_EQ(static_cast<std::int8_t>(bytes[2]), state.lastColumn);
    for (int c = 0; c < kColumns; ++c) {
        EXPECT_EQ(static_cast<std::int8_t>(bytes[3 + c]), state.columnTop[c]);
    }
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(static_cast<std::int8_t>(bytes[23 + i]), state.cells[i]);  // marks not saved
    }
    EXPECT_EQ(bytes[323], 0);
    EXPECT_EQ(
        bytes[324] | (bytes[325] << 8) | (bytes[326] << 16) | (std::uint32_t{bytes[327]} << 24),
        0xDEADBEEFu);
}

TEST(SavedGameTest, LoadGivesBackThePositionWithEmptyHistory) {
    TempDir dir;
    Game saved = gameInProgress();
    ASSERT_TRUE(saved.saveGame(dir / "game.tsn"));

    Game loaded = testGame();
    // The target has its own seed, history, mark and noRecord flag, so the checks show which of
    // these the load replaces and which it keeps.
    loaded.setSeed(5);
    loaded.newGame(true);
    loaded.setNoRecord(true);
    loaded.highlightAt(0, kBottom);
    ASSERT_TRUE(loaded.loadGame(dir / "game.tsn"));
    EXPECT_EQ(loaded.state(), saved.state());
    EXPECT_EQ(loaded.seed(), saved.seed());
    EXPECT_TRUE(loaded.history().empty());
    EXPECT_EQ(loaded.markedCount(), 0);
    EXPECT_TRUE(loaded.noRecord());  // a load leaves the flag alone
    // The picture is redrawn to match the loaded position.
    EXPECT_EQ(loaded.picture(), expectedPicture(loaded));
    for (int colour = 1; colour <= kColours; ++colour) {
        EXPECT_EQ(loaded.colourCount(colour), saved.colourCount(colour));
    }
    // Restarting a loaded game deals the layout its seed stands for.
    loaded.newGame(true);
    Game fresh = testGame();
    fresh.setSeed(0xDEADBEEF);
    fresh.newGame(true);
    EXPECT_EQ(loaded.state(), fresh.state());
}

TEST(SavedGameTest, FinishedGameLoadsAsFinished) {
    TempDir dir;
    Game game = testGame();
    // No group is left and the score is 120; a finished game still saves.
    setPosition(game, positionFromRows({"12", "21"}, 120));
    ASSERT_TRUE(game.saveGame(dir / "over.tsn"));
    Game loaded = testGame();
    ASSERT_TRUE(loaded.loadGame(dir / "over.tsn"));
    EXPECT_TRUE(loaded.noGroupLeft());
    EXPECT_EQ(loaded.score(), 120);
}

// Every damaged file is refused and leaves everything as it was.
TEST(SavedGameTest, DamagedFilesAreRefusedAndChangeNothing) {
    TempDir dir;
    Game good = gameInProgress();
    ASSERT_TRUE(good.saveGame(dir / "good.tsn"));
    const auto original = TempDir::readAll(dir / "good.tsn");

    using Bytes = std::vector<std::uint8_t>;
    // Copies the good bytes and applies one change to them.
    auto with = [&](auto change) {
        Bytes bytes = original;
        change(bytes);
        return bytes;
    };
    // Read from the good file so the cases below are built relative to its real last column and
    // column 0's top.
    const int lastColumn = static_cast<std::int8_t>(original[2]);
    const int top0 = original[3];
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", Bytes{}},
        {"one byte short", Bytes(original.begin(), original.end() - 1)},
        {"one byte long", with([](Bytes& b) { b.push_back(0); })},
        {"colour 6", with([&](Bytes& b) { b[23 + 14] = 6; })},
        {"negative colour", with([&](Bytes& b) { b[23 + 14] = 0xFF; })},
        {"last column 20", with([](Bytes& b) { b[2] = 20; })},
        {"last column -2", with([](Bytes& b) { b[2] = 0xFE; })},
        {"column top 15 in use", with([](Bytes& b) { b[3] = 15; })},
        {"column top negative", with([](Bytes& b) { b[3] = 0xFF; })},
        {"block floating above a hole", with([&](Bytes& b) { b[23 + 14] = 0; })},
        {"block above the column top", with([&](Bytes& b) {
             // Puts a block in column 0 one row above its top; when the column is full, moves the
             // top down to 1 instead so row 0's block sits above it.
             if (top0 > 0)
                 b[23 + top0 - 1] = 1;
             else
                 b[3] = 1;
         })},
        {"block right of the last column",
         with([&](Bytes& b) { b[2] = static_cast<std::uint8_t>(lastColumn - 1); })},
    };
    for (const auto& [name, bytes] : cases) {
        TempDir::writeAll(dir / "bad.tsn", bytes);
        Game game = gameInProgress();
        game.setNoRecord(true);
        const BoardSnapshot state = game.state();
        const auto history = game.history();
        const auto seed = game.seed();
        const auto marked = game.markedCount();
        const Raster picture = game.picture();
        // A refused load must leave state, history, seed, marks and picture exactly as they were.
        EXPECT_FALSE(game.loadGame(dir / "bad.tsn")) << name;
        EXPECT_EQ(game.state(), state) << name;
        EXPECT_EQ(game.history(), history) << name;
        EXPECT_EQ(game.seed(), seed) << name;
        EXPECT_EQ(game.markedCount(), marked) << name;
        EXPECT_EQ(game.picture(), picture) << name;
    }
    Game game = gameInProgress();
    const auto history = game.history();
    EXPECT_FALSE(game.loadGame(dir / "missing.tsn"));
    EXPECT_FALSE(game.loadGame(dir.path()));  // a directory
    EXPECT_EQ(game.history(), history);
}

// `blocks` blocks of `colour` from the bottom of column 0 onwards, column by column, the
// rest of the board empty.
BoardSnapshot blocksOfOneColour(int blocks, int colour) {
    BoardSnapshot position{};
    // kRows as a column top marks an empty column.
    position.columnTop.fill(kRows);
    // The last column is ceil(blocks / kRows) - 1, so blocks = kRows + 1 gives 1 and zero blocks
    // gives -1.
    position.lastColumn = static_cast<std::int8_t>((blocks + kRows - 1) / kRows - 1);
    for (int i = 0; i < blocks; ++i) {
        const int column = i / kRows;
        const int row = kBottom - i % kRows;
        position.cell(column, row) = static_cast<std::int8_t>(colour);
        position.columnTop[column] = static_cast<std::int8_t>(row);
    }
    return position;
}

// The counts of a colour's blocks are signed bytes: a file with more than 127 blocks of
// one colour is no position of a deal, and taken in it would wrap its count.
TEST(SavedGameTest, MoreThan127BlocksOfOneColourAreRefused) {
    const struct {
        int blocks;
        int colour;
        bool accepted;
    } cases[] = {
        {127, 1, true},  {128, 1, false}, {127, 5, true},
        {128, 5, false}, {200, 3, false}, {kCellCount, 2, false},
    };
    TempDir dir;
    for (const auto& test : cases) {
        const std::string name =
            std::to_string(test.blocks) + " blocks of colour " + std::to_string(test.colour);
        const BoardSnapshot position = blocksOfOneColour(test.blocks, test.colour);
        Game writer = testGame();
        setPosition(writer, position);
        // Saving takes any position; only loading checks the counts.
        ASSERT_TRUE(writer.saveGame(dir / "one-colour.tsn")) << name;

        Game game = gameInProgress();
        const BoardSnapshot before = game.state();
        const Raster picture = game.picture();
        // 127 blocks of a colour load; 128 or more are refused and the game keeps its state and
        // picture.
        EXPECT_EQ(game.loadGame(dir / "one-colour.tsn"), test.accepted) << name;
        if (test.accepted) {
            EXPECT_EQ(game.state(), position) << name;
            EXPECT_EQ(game.colourCount(test.colour), test.blocks) << name;
        } else {
            EXPECT_EQ(game.state(), before) << name;
            EXPECT_EQ(game.picture(), picture) << name;
        }
    }
}

TEST(SavedGameTest, EmptiedBoardAndStaleTopsBeyondTheLastColumnAreAccepted) {
    BoardSnapshot position = positionFromRows({});
    EXPECT_TRUE(SavedGame::isPlayablePosition(position));
    position = positionFromRows({"12"});
    position.columnTop[5] = 3;  // stale entries carry no meaning
    position.columnTop[6] = -7;
    EXPECT_TRUE(SavedGame::isPlayablePosition(position));
}

TEST(SavedGameTest, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    Game game = gameInProgress();
    ASSERT_TRUE(game.saveGame(dir / "keep.tsn"));
    const auto before = TempDir::readAll(dir / "keep.tsn");
    // The temporary file cannot be created when a directory holds its name.
    std::filesystem::create_directory(dir / "keep.tsn.tmp");
    // The subdirectory makes the directory in the temporary file's place non-empty.
    std::filesystem::create_directory(dir / "keep.tsn.tmp" / "x");
    // Undo changes the game, so a save that went through would change the file's bytes.
    game.undo();
    EXPECT_FALSE(game.saveGame(dir / "keep.tsn"));
    EXPECT_EQ(TempDir::readAll(dir / "keep.tsn"), before);
    // A missing parent directory also makes the save fail.
    EXPECT_FALSE(game.saveGame(dir / "no-such-dir" / "x.tsn"));
}

}  // namespace
