// A line played on the game: what each move took and scored, and where a bad line stops.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "Positions.h"
#include "engine/LineReplay.h"

namespace {

constexpr std::int8_t kBottom = kRows - 1;

Game gameAt(const std::vector<std::string>& rows, int score = 0) {
    Game game = testGame();
    setPosition(game, positionFromRows(rows, score));
    return game;
}

TEST(LineReplayTest, EachMoveReportsItsGroupValueAndTheScoreAfterIt) {
    // The 2s fall into the 1s' place onto the 2s below, and the 3s close up to column 0.
    const Game game = gameAt(
        {
            "22.",
            "113",
            "223",
        },
        10);
    const std::vector<CellPos> line = {{0, kBottom - 1}, {0, kBottom}, {0, kBottom}};
    const LineReplay replay = LineReplay::play(game, line);
    ASSERT_EQ(replay.moves.size(), 3u);
    const int expected[3][4] = {
        // colour, blocks, value, score
        {1, 2, 2, 12},
        {2, 4, 8, 20},
        {3, 2, 2, 22},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(replay.moves[i].cell, line[i]) << i;
        EXPECT_EQ(replay.moves[i].colour, expected[i][0]) << i;
        EXPECT_EQ(replay.moves[i].blocks, expected[i][1]) << i;
        EXPECT_EQ(replay.moves[i].value, expected[i][2]) << i;
        EXPECT_EQ(replay.moves[i].score, expected[i][3]) << i;
    }
    EXPECT_EQ(replay.score, 22);
    EXPECT_TRUE(replay.allMovesPlayed);
    EXPECT_TRUE(replay.gameOver);
}

TEST(LineReplayTest, ALineStopsAtTheFirstMoveThatIsNoGroup) {
    const Game game = gameAt({
        "12",
        "12",
        "31",
    });
    const struct {
        std::vector<CellPos> line;
        std::size_t played;
        int score;
    } cases[] = {
        {{{0, kBottom}}, 0, 0},                        // a lone block
        {{{1, kBottom - 1}, {1, kBottom - 1}}, 1, 2},  // the cell is empty after the move
        {{{0, kBottom - 2}, {5, kBottom}}, 1, 2},      // beyond the last column
        {{{0, kBottom - 2}, {-1, 3}}, 1, 2},           // off the board
        {{{0, kBottom - 2}, {0, kRows}}, 1, 2},
    };
    for (const auto& c : cases) {
        const LineReplay replay = LineReplay::play(game, c.line);
        EXPECT_FALSE(replay.allMovesPlayed) << c.played;
        EXPECT_EQ(replay.moves.size(), c.played);
        EXPECT_EQ(replay.score, c.score);
    }
}

TEST(LineReplayTest, TheStartGameIsLeftAsItWas) {
    Game game = testGame();
    game.setSeed(1);
    game.newGame(true);
    const BoardSnapshot before = game.state();
    // Column 0 of seed 1 holds two 3s in rows 4 and 5.
    const LineReplay replay = LineReplay::play(game, std::vector<CellPos>{{0, 4}});
    EXPECT_TRUE(replay.allMovesPlayed);
    EXPECT_FALSE(replay.gameOver);
    EXPECT_EQ(game.state(), before);
    EXPECT_TRUE(game.history().empty());
}

}  // namespace
