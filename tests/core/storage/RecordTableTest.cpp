/*
 * Tests the ten-row record table and its file: where insertResult places a score, the byte-exact
 * 432-byte layout, reading of short or unterminated bytes, writing through a .tmp file that leaves
 * the old file on failure, and how Game reads the table at construction and draws seeds around it.
 * RecordFile write and read are paired through a TempDir. Game takes a RecordFile and a clock
 * function, so a fixed clock makes newSeed's sequence known in advance.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Positions.h"
#include "TempDir.h"
#include "storage/RecordFile.h"

namespace {

// Row i gets name "p<i>" and seed 1000 + i, so seed 1002 is the layout of the third row.
RecordTable tableWithScores(std::initializer_list<int> scores) {
    RecordTable table;
    int row = 0;
    for (int score : scores) {
        table.setEntry(row, RecordEntry{"p" + std::to_string(row), static_cast<std::int16_t>(score),
                                        static_cast<std::uint32_t>(1000 + row)});
        ++row;
    }
    return table;
}

// Lists all kRows scores; rows never set read as 0.
std::vector<int> scoresOf(const RecordTable& table) {
    std::vector<int> scores;
    for (int row = 0; row < RecordTable::kRows; ++row) {
        scores.push_back(table.score(row));
    }
    return scores;
}

// place is the 1-based row the score lands in, or 0 when nothing enters; after is the whole score
// column afterwards.
struct InsertCase {
    const char* name;
    std::initializer_list<int> before;
    int score;
    std::uint32_t seed;
    int place;
    std::vector<int> after;
};

TEST(RecordTableTest, InsertResultPlacesScoresByTheRules) {
    // Traces: 11 against a full table beats only the tenth (10) and takes place 10; 50 into {50,
    // 50, 20} goes under both 50s at place 3; with seed 1002, whose row holds 80, 95 drops that
    // row and lands second, 85 takes the same place 3, and 80 or 50 enter nothing; -5 is not above
    // an empty row's 0.
    const InsertCase cases[] = {
        {"empty table takes any positive score", {}, 5, 1, 1, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"zero never enters", {}, 0, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"equal to the tenth does not enter",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         10,
         1,
         0,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
        {"one more than the tenth enters last",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         11,
         1,
         10,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 11}},
        {"ties go below", {50, 50, 20}, 50, 1, 3, {50, 50, 50, 20, 0, 0, 0, 0, 0, 0}},
        {"same layout better replaces its row",
         {100, 90, 80},
         95,
         1002,
         2,
         {100, 95, 90, 0, 0, 0, 0, 0, 0, 0}},
        {"same layout equal enters nothing",
         {100, 90, 80},
         80,
         1002,
         0,
         {100, 90, 80, 0, 0, 0, 0, 0, 0, 0}},
        {"same layout worse enters nothing though it beats the tenth",
         {100, 90, 80},
         50,
         1002,
         0,
         {100, 90, 80, 0, 0, 0, 0, 0, 0, 0}},
        {"same layout in place stays in place",
         {100, 90, 80},
         85,
         1002,
         3,
         {100, 90, 85, 0, 0, 0, 0, 0, 0, 0}},
        {"negative scores compare signed", {}, -5, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& test : cases) {
        RecordTable table = tableWithScores(test.before);
        EXPECT_EQ(table.insertResult(static_cast<std::int16_t>(test.score), test.seed), test.place)
            << test.name;
        EXPECT_EQ(scoresOf(table), test.after) << test.name;
        // The new row gets the name "?" and the seed that was passed in.
        if (test.place > 0) {
            EXPECT_EQ(table.name(test.place - 1), "?") << test.name;
            EXPECT_EQ(table.layoutSeed(test.place - 1), test.seed) << test.name;
        }
    }
}

TEST(RecordTableTest, ReplacedRowLeavesAndOthersKeepTheirNamesAndSeeds) {
    RecordTable table = tableWithScores({100, 90, 80, 70});
    ASSERT_EQ(table.insertResult(95, 1003), 2);  // beats its own 70 at row 3
    // The old row with 70 and seed 1003 is gone, the rows between shift down one with their names
    // and seeds, and row 4 stays empty.
    EXPECT_EQ(table.entry(0), (RecordEntry{"p0", 100, 1000}));
    EXPECT_EQ(table.entry(1), (RecordEntry{"?", 95, 1003}));
    EXPECT_EQ(table.entry(2), (RecordEntry{"p1", 90, 1001}));
    EXPECT_EQ(table.entry(3), (RecordEntry{"p2", 80, 1002}));
    EXPECT_EQ(table.entry(4), (RecordEntry{"", 0, 0}));
}

TEST(RecordTableTest, GameEntersOnlyWithoutTheComputersReplay) {
    Game game = testGame();
    setPosition(game, positionFromRows({"1"}, 300));
    game.setSeed(42);
    game.setNoRecord(true);
    // With noRecord set nothing enters; after clearing it, 300 takes place 1, and the same seed
    // and score then add nothing.
    EXPECT_EQ(game.insertResult(), 0);
    game.setNoRecord(false);
    EXPECT_EQ(game.insertResult(), 1);
    EXPECT_EQ(game.insertResult(), 0);  // opening the table again enters nothing
}

TEST(RecordTableTest, FileLayoutIsByteExact) {
    RecordTable table;
    table.setEntry(0, RecordEntry{"Ann", 0x1234, 0xA1B2C3D4});
    table.setEntry(9, RecordEntry{std::string(50, 'x'), -2, 7});
    const auto bytes = table.toBytes();
    // Ten 37-byte names fill 0 to 369, little-endian int16 scores start at 370 and little-endian
    // uint32 seeds at 392; row 9's name is at 9 * 37 = 333, its score at 370 + 18 = 388 and its
    // seed at 392 + 36 = 428.
    ASSERT_EQ(bytes.size(), 432u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0])), "Ann");
    EXPECT_EQ(bytes[370], 0x34);
    EXPECT_EQ(bytes[371], 0x12);
    EXPECT_EQ(bytes[392], 0xD4);
    EXPECT_EQ(bytes[395], 0xA1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[333]), 36), std::string(36, 'x'));
    EXPECT_EQ(bytes[333 + 36], 0);  // a long name is cut to 36 bytes and terminated
    // -2 as a little-endian int16 is FE FF.
    EXPECT_EQ(bytes[388], 0xFE);
    EXPECT_EQ(bytes[389], 0xFF);
    EXPECT_EQ(bytes[428], 7);
    EXPECT_EQ(RecordTable::fromBytes(bytes.data(), bytes.size()), table);
}

TEST(RecordTableTest, ForeignBytesAreReadSafely) {
    std::vector<std::uint8_t> bytes(432, 'A');  // no terminator anywhere
    const RecordTable full = RecordTable::fromBytes(bytes.data(), bytes.size());
    for (int row = 0; row < RecordTable::kRows; ++row) {
        // A name is read for at most 36 bytes when no terminator comes.
        EXPECT_EQ(full.name(row), std::string(36, 'A'));
    }
    // A short file: only rows held completely are read, the rest are empty.
    const RecordTable part = RecordTable::fromBytes(bytes.data(), 392 + 4 * 3 + 2);
    // 392 + 4 * 3 + 2 = 406 ends inside row 3's seed (404 to 407), so rows 0 to 2 are read and row
    // 3 onwards stay empty.
    EXPECT_EQ(part.name(2), std::string(36, 'A'));
    EXPECT_EQ(part.entry(3), (RecordEntry{"", 0, 0}));
    EXPECT_EQ(part.entry(9), (RecordEntry{"", 0, 0}));
    const RecordTable tiny = RecordTable::fromBytes(bytes.data(), 10);
    // Ten bytes hold no complete row, so the table comes back empty.
    EXPECT_EQ(tiny, RecordTable{});
}

TEST(RecordTableTest, RecordFileReadsWritesAndKeepsTheOldFileOnFailure) {
    TempDir dir;
    const RecordFile file(dir / "tsvetnyak.dat");
    EXPECT_EQ(file.read(), RecordTable{});  // missing file: empty table
    RecordTable table = tableWithScores({300, 200});
    ASSERT_TRUE(file.write(table));
    EXPECT_EQ(TempDir::readAll(file.path()).size(), 432u);
    EXPECT_EQ(file.read(), table);
    // A longer file is read for its first 432 bytes.
    auto bytes = TempDir::readAll(file.path());
    // The 68 extra bytes are ignored.
    bytes.resize(500, 0x55);
    TempDir::writeAll(file.path(), bytes);
    EXPECT_EQ(file.read(), table);

    // A temporary file left over from an interrupted write does not stand in the way.
    TempDir::writeAll(dir / "tsvetnyak.dat.tmp", {1, 2, 3});
    ASSERT_TRUE(file.write(table));
    EXPECT_EQ(TempDir::readAll(file.path()).size(), 432u);

    const auto before = TempDir::readAll(file.path());
    // A RecordFile whose check on the path returns false: write fails, the old bytes stay and no
    // .tmp file is left.
    const RecordFile refusing(file.path(), [](const std::filesystem::path&) { return false; });
    EXPECT_FALSE(refusing.write(tableWithScores({1})));
    EXPECT_EQ(TempDir::readAll(file.path()), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "tsvetnyak.dat.tmp"));
}

TEST(RecordTableTest, RecordFileStaysWhereItWasFoundAtStartUp) {
    TempDir start;
    TempDir elsewhere;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(start.path());
    // The path is fixed when the RecordFile is made, so a later change of the current directory
    // does not move where it writes.
    const RecordFile file = RecordFile::inCurrentDirectory();
    std::filesystem::current_path(elsewhere.path());  // as a file dialog may do
    EXPECT_TRUE(file.write(tableWithScores({10})));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(start / "tsvetnyak.dat"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "tsvetnyak.dat"));
}

TEST(RecordTableTest, GameReadsTheTableAtConstructionAndNewSeedAvoidsIt) {
    TempDir dir;
    const RecordFile file(dir / "tsvetnyak.dat");
    // The clock is fixed, so newSeed's sequence is known; put its next seeds in the table.
    Game probe(RecordFile{}, [] { return 1000u; });
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < 3; ++i) {
        probe.newSeed();
        seeds.push_back(probe.seed());
    }
    RecordTable table;
    table.setEntry(0, RecordEntry{"a", 50, seeds[0]});
    table.setEntry(1, RecordEntry{"b", 40, seeds[1]});
    ASSERT_TRUE(file.write(table));
    Game game(file, [] { return 1000u; });
    // Constructing the game read the table from the file.
    EXPECT_EQ(game.records(), table);
    game.newSeed();
    // The probe's first newSeed gave seeds[0]; this game skips seeds[0] and seeds[1], which rows
    // hold, and lands on seeds[2].
    EXPECT_EQ(game.seed(), seeds[2]);
}

TEST(RecordTableTest, NewSeedAddsClockAndADraw) {
    Game game(RecordFile{}, [] { return 100u; });
    EXPECT_EQ(game.seed(), 100u);
    game.newSeed();
    // The generator starts from its initial state: the first draw is 41.
    EXPECT_EQ(game.seed(), 100u + 100u + 41u);
    // With an empty table seed 0 is held by every row, so it is never dealt.
    Game wrapping(RecordFile{}, [] { return 0u; });
    // 0xFFFFFFFF - 40 + clock 0 + draw 41 wraps to 0, which every empty row holds, so newSeed must
    // go past it.
    wrapping.setSeed(0xFFFFFFFFu - 40u);
    wrapping.newSeed();
    EXPECT_NE(wrapping.seed(), 0u);
}

}  // namespace
