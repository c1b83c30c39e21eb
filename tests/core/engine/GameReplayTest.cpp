// Watching the computer's game: its steps in order, a stop at any of its pauses, and the
// position it starts from put on a board that has a group lit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "Positions.h"
#include "engine/GameReplay.h"

namespace {

constexpr int kBottom = kRows - 1;

// Shows nothing; notes each step, and asks for a stop at one of the pauses (counted from
// 0), from then on like the window's request, which stays set.
class RecordingStage : public GameReplay::Stage {
  public:
    explicit RecordingStage(int stopAtPause = -1) : stopAtPause_(stopAtPause) {}

    bool stopRequested() const override { return stopped_; }
    bool pause(int) override {
        if (pauses_++ == stopAtPause_) {
            stopped_ = true;
        }
        return !stopped_;
    }
    void showHighlight(int value) override { steps += "h" + std::to_string(value) + " "; }
    void showRemoval() override { steps += "r "; }
    void showFall() override { steps += "f "; }

    void stopFromTheStart() { stopped_ = true; }

    std::string steps;

  private:
    int stopAtPause_;
    int pauses_ = 0;
    bool stopped_ = false;
};

// A game of a few moves: the first group found each time, and the positions after each.
struct PlayedGame {
    BoardSnapshot start;
    std::vector<CellPos> moves;
    std::vector<BoardSnapshot> positions;  // positions[k]: after k moves
};

PlayedGame playFirstGroups(const BoardSnapshot& start, int moveCount) {
    PlayedGame played{start, {}, {start}};
    Game game = testGame();
    setPosition(game, start);
    for (int move = 0; move < moveCount; ++move) {
        bool found = false;
        for (int c = 0; c <= game.lastColumn() && !found; ++c) {
            for (int r = kBottom; r >= game.state().columnTop[c] && !found; --r) {
                game.highlightAt(c, r);
                if (game.markedCount() != 0) {
                    game.removeGroup(c, r);
                    game.collapse();
                    played.moves.push_back(
                        CellPos{static_cast<std::int8_t>(c), static_cast<std::int8_t>(r)});
                    played.positions.push_back(game.state());
                    found = true;
                }
            }
        }
        if (!found) {
            break;
        }
    }
    return played;
}

void expectCountsOf(const Game& game, const std::string& where) {
    for (int colour = 1; colour <= kColours; ++colour) {
        int count = 0;
        for (auto value : game.state().cells) {
            count += value == colour;
        }
        EXPECT_EQ(game.colourCount(colour), count) << where << ", colour " << colour;
    }
}

TEST(GameReplayTest, AllMovesArePlayedHighlightRemovalFallInTurn) {
    const PlayedGame played = playFirstGroups(randomPosition(15), 4);
    ASSERT_EQ(played.moves.size(), 4u);
    Game game = testGame();
    setPosition(game, played.start);
    RecordingStage stage;
    EXPECT_TRUE(GameReplay(game, {}, played.moves).play(stage));
    EXPECT_EQ(game.state(), played.positions.back());
    std::string expectedSteps;
    for (std::size_t k = 0; k < played.moves.size(); ++k) {
        const BoardSnapshot& before = played.positions[k];
        const int gained = played.positions[k + 1].score - before.score;
        expectedSteps += "h" + std::to_string(gained) + " r f ";
    }
    EXPECT_EQ(stage.steps, expectedSteps);
    EXPECT_EQ(firstWrongCell(game), "");
    expectCountsOf(game, "after the replay");
    EXPECT_EQ(game.history().size(), played.moves.size());
}

// Each move pauses three times: with its group lit, with the group gone, and settled. A
// stop at the second pause must still let the blocks fall: the game is always left at a
// position that play reaches, and its picture and counts are that position's.
TEST(GameReplayTest, AStopAtAnyPauseLeavesAPositionThatPlayReaches) {
    const PlayedGame played = playFirstGroups(randomPosition(15), 4);
    ASSERT_EQ(played.moves.size(), 4u);
    const int pauseCount = 3 * static_cast<int>(played.moves.size());
    for (int stopAt = -1; stopAt < pauseCount; ++stopAt) {
        const std::string where = stopAt < 0 ? std::string("stopped before the first move")
                                             : "stopped at pause " + std::to_string(stopAt);
        Game game = testGame();
        setPosition(game, played.start);
        RecordingStage stage(stopAt);
        if (stopAt < 0) {
            stage.stopFromTheStart();
        }
        EXPECT_FALSE(GameReplay(game, {}, played.moves).play(stage)) << where;
        // A stop while the group is lit ends before its removal; at the removal's pause or
        // the settled one, after the fall.
        const int movesMade = stopAt < 0 ? 0 : stopAt / 3 + (stopAt % 3 == 0 ? 0 : 1);
        EXPECT_EQ(game.state(), played.positions[static_cast<std::size_t>(movesMade)]) << where;
        EXPECT_EQ(game.history().size(), static_cast<std::size_t>(movesMade)) << where;
        EXPECT_EQ(firstWrongCell(game), "") << where;
        expectCountsOf(game, where);
        // Every removal shown is followed by its fall.
        const std::string& steps = stage.steps;
        EXPECT_TRUE(steps.size() < 2 || steps.substr(steps.size() - 2) != "r ") << where;
        // The board plays on from there like any other.
        const PlayedGame onward = playFirstGroups(game.state(), 1);
        if (!onward.moves.empty()) {
            const CellPos next = onward.moves.front();
            game.highlightAt(next.column, next.row);
            ASSERT_TRUE(game.removeGroup(next.column, next.row)) << where;
            game.collapse();
            EXPECT_EQ(game.state(), onward.positions.back()) << where;
        }
    }
}

// Starting a replay puts its start position on a board where the player's pointer has lit
// a group. The lit group must be let go with the old position: drawn later, its cells
// would show the old colours over the new one.
TEST(GameReplayTest, ThePositionReplacedUnderALitGroupIsDrawnAsItsCells) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int litColumn;
        int litRow;
        std::vector<std::string> after;
        int nextColumn;
        int nextRow;
    };
    const Case cases[] = {
        {"lit cells of another colour after",
         {"1123", "1145"},
         0,
         kBottom,
         {"2233", "4511"},
         2,
         kBottom - 1},
        {"lit cells empty after", {"1111", "2345"}, 0, kBottom - 1, {"23", "23"}, 0, kBottom},
        {"the same group lit again",
         {"1122", "3344"},
         2,
         kBottom - 1,
         {"5522", "3344"},
         2,
         kBottom - 1},
    };
    for (const auto& test : cases) {
        Game game = testGame();
        setPosition(game, positionFromRows(test.before));
        game.highlightAt(test.litColumn, test.litRow);
        ASSERT_NE(game.markedCount(), 0) << test.name;
        game.replacePosition(positionFromRows(test.after));
        EXPECT_EQ(game.markedCount(), 0) << test.name;
        EXPECT_EQ(firstWrongCell(game), "") << test.name << ", replaced";
        expectCountsOf(game, test.name);
        game.highlightAt(test.nextColumn, test.nextRow);
        EXPECT_NE(game.markedCount(), 0) << test.name;
        EXPECT_EQ(firstWrongCell(game), "") << test.name << ", next group lit";
        game.unhighlight();
        EXPECT_EQ(firstWrongCell(game), "") << test.name << ", let go";
    }
}

}  // namespace
