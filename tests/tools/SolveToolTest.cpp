// Runs the real tsvetnyak-solve executable and checks its report and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"

namespace {

std::string toolPath;

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

Outcome runTool(const std::string& arguments, bool discardErrors = false) {
    const std::string command =
        "'" + toolPath + "' " + arguments + (discardErrors ? " 2>/dev/null" : " 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome;
    if (pipe == nullptr) {
        return outcome;
    }
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
    }
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        outcome.lines.push_back(line);
    }
    return outcome;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

int numberAfter(const std::string& line, const std::string& key) {
    const auto parts = words(line);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == key) {
            return std::stoi(parts[i + 1]);
        }
    }
    ADD_FAILURE() << "no " << key << " in: " << line;
    return -1;
}

void expectWellFormedReport(const Outcome& outcome, int startScore) {
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_GE(outcome.lines.size(), 11u);
    EXPECT_EQ(outcome.lines[0], "start_score " + std::to_string(startScore));
    int best = 0;
    for (int k = 1; k <= 6; ++k) {
        const std::string& line = outcome.lines[k];
        const auto parts = words(line);
        ASSERT_EQ(parts.size(), 8u) << line;
        EXPECT_EQ(parts[0], "attempt");
        EXPECT_EQ(parts[1], std::to_string(k));
        EXPECT_TRUE(parts[7] == "0" || parts[7] == "1") << line;
        best = std::max(best, numberAfter(line, "score"));
    }
    EXPECT_EQ(outcome.lines[7], "best " + std::to_string(best));
    const auto moves = words(outcome.lines[8]);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0], "moves");
    EXPECT_EQ(outcome.lines[9], "progress 420");
    EXPECT_EQ(outcome.lines[10], "replay_score " + std::to_string(best));
}

TEST(SolveToolTest, ReportsSixAttemptsAndTheBestGameReplays) {
    const Outcome outcome = runTool("1 1");
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, 0));
    EXPECT_GT(numberAfter(outcome.lines[7], "best"), 0);
    EXPECT_GT(words(outcome.lines[8]).size(), 10u);
    // The best game's move count matches the first attempt that reached the best score.
    const int best = numberAfter(outcome.lines[7], "best");
    for (int k = 1; k <= 6; ++k) {
        if (numberAfter(outcome.lines[k], "score") == best) {
            EXPECT_EQ(static_cast<int>(words(outcome.lines[8]).size()) - 1,
                      numberAfter(outcome.lines[k], "moves"));
            break;
        }
    }
}

TEST(SolveToolTest, SameArgumentsGiveTheSameReport) {
    EXPECT_EQ(runTool("4000000000 1").lines, runTool("4000000000 1").lines);
}

TEST(SolveToolTest, PlayerMovesComeFirstAndTheirScoreCounts) {
    const Outcome outcome = runTool("12345 1 --player-moves 5");
    ASSERT_GE(outcome.lines.size(), 1u);
    const int start = numberAfter(outcome.lines[0], "start_score");
    EXPECT_GE(start, 10);  // five moves of at least 2 points each
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, start));
    EXPECT_GT(numberAfter(outcome.lines[7], "best"), start);
}

TEST(SolveToolTest, PlayingTheGameToTheEndLeavesNoMoves) {
    const Outcome outcome = runTool("7 2 --player-moves 1000");
    ASSERT_GE(outcome.lines.size(), 1u);
    const int start = numberAfter(outcome.lines[0], "start_score");
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, start));
    EXPECT_EQ(outcome.lines[8], "moves");
    EXPECT_EQ(outcome.lines[7], "best " + std::to_string(start));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(outcome.lines[k], "attempt " + std::to_string(k) + " score " +
                                        std::to_string(start) + " moves 0 gaveup 0");
    }
}

// Refused with exit code 2 and one usage line on the error output, nothing on stdout.
void expectRefusedWithUsage(const char* arguments) {
    const Outcome outcome = runTool(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    ASSERT_EQ(outcome.lines.size(), 1u) << arguments;
    EXPECT_EQ(outcome.lines[0].rfind("usage: tsvetnyak-solve", 0), 0u) << arguments;
    EXPECT_TRUE(runTool(arguments, true).lines.empty()) << "error went to stdout: " << arguments;
}

TEST(SolveToolTest, BadArgumentsGiveAOneLineUsageErrorAndExitCodeTwo) {
    const char* const cases[] = {
        "",
        "1",
        "x 2",
        "1 x",
        "-1 2",
        "4294967296 2",
        "99999999999999999999999 2",
        "1 0",
        "1 5",
        "1 -2",
        "1 2 --player-moves",
        "1 2 --player-moves -3",
        "1 2 --player-moves x",
        "1 2 --other 3",
        "1 2 3",
        "1 2 --player-moves 1 extra",
        "1 2 --threads",
        "1 2 --threads 0",
        "1 2 --threads 7",
        "1 2 --threads x",
        "1 2 --threads 2 --threads 2",
        "1 2 --player-moves 1 --player-moves 1",
        "1 2 --threads 2 --player-moves 1 extra",
    };
    for (const char* arguments : cases) {
        expectRefusedWithUsage(arguments);
    }
}

TEST(SolveToolTest, MoreBadArgumentsOfTheOtherFormsAreRefusedTheSameWay) {
    const char* const cases[] = {
        "--game",
        "--game x.tsn",
        "--game x.tsn 0",
        "--game x.tsn 2 --player-moves 3",
        "1 --best",
        "1 --best 0",
        "1 --best -1",
        "1 --best x",
        "1 --best 1.",
        "1 --best .5",
        "1 --best 1.2.3",
        "1 --best 86401",
        "1 --best 1 --memory",
        "1 --best 1 --memory 8",
        "1 --best 1 --memory 65537",
        "1 --best 1 --memory 64 --memory 64",
        "1 2 --memory 64",
        "1 2 --explain --explain",
        "1 2 --explain 3",
        "1 --best 1 --player-moves 2 --player-moves 2",
        "--best 1",
        "2 --game x.tsn",
    };
    for (const char* arguments : cases) {
        expectRefusedWithUsage(arguments);
    }
}

// The rules written out plainly, apart from the program's code: what a printed line must
// score when it is played.
class PlainBoard {
  public:
    explicit PlainBoard(const BoardSnapshot& position) : score_(position.score) {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                cells_[c][r] = position.cell(c, r);
            }
        }
    }

    // The group's size, or 0 when the cell holds no group (nothing happens then).
    int play(int column, int row) {
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows ||
            cells_[column][row] == 0) {
            return 0;
        }
        const int colour = cells_[column][row];
        std::vector<std::array<int, 2>> group = {{column, row}};
        std::array<std::array<bool, kRows>, kColumns> seen{};
        seen[column][row] = true;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const auto [c, r] = group[i];
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& [nc, nr] : next) {
                if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows && !seen[nc][nr] &&
                    cells_[nc][nr] == colour) {
                    seen[nc][nr] = true;
                    group.push_back({nc, nr});
                }
            }
        }
        const int n = static_cast<int>(group.size());
        if (n < 2) {
            return 0;
        }
        for (const auto& [c, r] : group) {
            cells_[c][r] = 0;
        }
        score_ += n * (n - 3) + 4;
        // Blocks fall, then empty columns close up to the left.
        std::vector<std::array<int, kRows>> columns;
        for (int c = 0; c < kColumns; ++c) {
            std::array<int, kRows> fallen{};
            int bottom = kRows - 1;
            for (int r = kRows - 1; r >= 0; --r) {
                if (cells_[c][r] != 0) {
                    fallen[bottom--] = cells_[c][r];
                }
            }
            if (bottom < kRows - 1) {
                columns.push_back(fallen);
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            cells_[c] =
                c < static_cast<int>(columns.size()) ? columns[c] : std::array<int, kRows>{};
        }
        return n;
    }
    bool anyGroupLeft() const {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const int colour = cells_[c][r];
                if (colour != 0 && ((c + 1 < kColumns && cells_[c + 1][r] == colour) ||
                                    (r + 1 < kRows && cells_[c][r + 1] == colour))) {
                    return true;
                }
            }
        }
        return false;
    }
    int colourAt(int column, int row) const { return cells_[column][row]; }
    int score() const { return score_; }

  private:
    std::array<std::array<int, kRows>, kColumns> cells_{};
    int score_;
};

std::vector<std::array<int, 2>> cellsOf(const std::string& line) {
    std::vector<std::array<int, 2>> cells;
    const auto parts = words(line);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto comma = parts[i].find(',');
        cells.push_back(
            {std::stoi(parts[i].substr(0, comma)), std::stoi(parts[i].substr(comma + 1))});
    }
    return cells;
}

// The explanation after a report: one line per move of `moves`, each the move's group as
// the plain rules find it, from `start`; ends at `finalScore`.
void expectExplanation(const std::vector<std::string>& lines, std::size_t first,
                       const std::string& moves, const BoardSnapshot& start, int finalScore) {
    const auto cells = cellsOf(moves);
    ASSERT_EQ(lines.size(), first + cells.size());
    PlainBoard board(start);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [c, r] = cells[i];
        const int colour = board.colourAt(c, r);
        const int n = board.play(c, r);
        ASSERT_GE(n, 2) << lines[first + i];
        EXPECT_EQ(lines[first + i],
                  "move " + std::to_string(i + 1) + " column " + std::to_string(c) + " row " +
                      std::to_string(r) + " colour " + std::to_string(colour) + " blocks " +
                      std::to_string(n) + " value " + std::to_string(n * (n - 3) + 4) + " score " +
                      std::to_string(board.score()));
    }
    EXPECT_EQ(board.score(), finalScore);
}

TEST(SolveToolTest, ASavedGameIsPlayedFromItsPosition) {
    TempDir dir;
    const Game fresh = FirstGroupPlayer::deal(12345);
    ASSERT_TRUE(fresh.saveGame(dir / "fresh.tsn"));
    EXPECT_EQ(runTool("--game '" + (dir / "fresh.tsn").string() + "' 2").lines,
              runTool("12345 2").lines);

    const Game played = FirstGroupPlayer::deal(2, 4);
    ASSERT_GT(played.score(), 0);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const Outcome outcome = runTool("--game '" + (dir / "played.tsn").string() + "' 1");
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, played.score()));
    EXPECT_GT(numberAfter(outcome.lines[7], "best"), played.score());
}

TEST(SolveToolTest, FilesTheProgramWouldRefuseAreRefusedWithExitCodeTwo) {
    TempDir dir;
    const Game game = FirstGroupPlayer::deal(3, 2);
    ASSERT_TRUE(game.saveGame(dir / "good.tsn"));
    const std::vector<std::uint8_t> good = TempDir::readAll(dir / "good.tsn");
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty.tsn", {}},
        {"short.tsn", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"long.tsn", longer},
        {"colour.tsn", changed(23 + 5 * kRows + 14, 6)},
        {"negative.tsn", changed(23 + 5 * kRows + 14, 0xFF)},
        {"hole.tsn", changed(23 + 5 * kRows + 14, 0)},
        {"lastcolumn.tsn", changed(2, 20)},
        {"top.tsn", changed(3 + 4, 15)},
    };
    for (const auto& c : cases) {
        TempDir::writeAll(dir / c.name, c.bytes);
    }
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        paths.push_back((dir / c.name).string());
    }
    paths.push_back((dir / "missing.tsn").string());
    paths.push_back(dir.path().string());
    for (const std::string& path : paths) {
        for (const char* task : {" 1", " --best 0.2"}) {
            const std::string arguments = "--game '" + path + "'" + task;
            const Outcome outcome = runTool(arguments);
            EXPECT_EQ(outcome.exitCode, 2) << arguments;
            ASSERT_EQ(outcome.lines.size(), 1u) << arguments;
            EXPECT_NE(outcome.lines[0].find(path), std::string::npos) << outcome.lines[0];
            EXPECT_TRUE(runTool(arguments, true).lines.empty()) << arguments;
        }
    }
    EXPECT_EQ(runTool("--game '" + (dir / "good.tsn").string() + "' 1").exitCode, 0);
}

TEST(SolveToolTest, ExplainFollowsTheBestMovesAsAPlayerWouldPlayThem) {
    TempDir dir;
    const Game played = FirstGroupPlayer::deal(4000000000u, 3);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const struct {
        std::string arguments;
        BoardSnapshot start;
    } cases[] = {
        {"1 2 --explain", FirstGroupPlayer::deal(1).state()},
        {"--game '" + (dir / "played.tsn").string() + "' 1 --explain", played.state()},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runTool(c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << c.arguments;
        ASSERT_GE(outcome.lines.size(), 11u);
        const int best = numberAfter(outcome.lines[7], "best");
        EXPECT_GT(best, c.start.score);
        ASSERT_NO_FATAL_FAILURE(
            expectExplanation(outcome.lines, 11, outcome.lines[8], c.start, best));
    }
}

TEST(SolveToolTest, BestLineReplaysToTheEndWithThePrintedScore) {
    TempDir dir;
    const Game played = FirstGroupPlayer::deal(12345, 5);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const struct {
        std::string arguments;
        BoardSnapshot start;
        bool explain;
    } cases[] = {
        {"1 --best 0.5", FirstGroupPlayer::deal(1).state(), false},
        {"2 --best 0.3 --memory 16 --explain", FirstGroupPlayer::deal(2).state(), true},
        {"--game '" + (dir / "played.tsn").string() + "' --best 0.4 --explain", played.state(),
         true},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runTool(c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << c.arguments;
        ASSERT_GE(outcome.lines.size(), 3u) << c.arguments;
        const auto scoreWords = words(outcome.lines[0]);
        ASSERT_EQ(scoreWords.size(), 2u);
        EXPECT_EQ(scoreWords[0], "best_line_score");
        const int score = std::stoi(scoreWords[1]);
        EXPECT_EQ(words(outcome.lines[1]).at(0), "best_line");
        const auto secondsWords = words(outcome.lines[2]);
        ASSERT_EQ(secondsWords.size(), 2u);
        EXPECT_EQ(secondsWords[0], "seconds");
        EXPECT_GE(std::stod(secondsWords[1]), 0.0);

        PlainBoard board(c.start);
        for (const auto& [column, row] : cellsOf(outcome.lines[1])) {
            ASSERT_GE(board.play(column, row), 2) << column << ',' << row;
        }
        EXPECT_EQ(board.score(), score) << c.arguments;
        EXPECT_FALSE(board.anyGroupLeft()) << c.arguments;
        if (c.explain) {
            ASSERT_NO_FATAL_FAILURE(
                expectExplanation(outcome.lines, 3, outcome.lines[1], c.start, score));
        } else {
            EXPECT_EQ(outcome.lines.size(), 3u);
        }
    }
}

TEST(SolveToolTest, PlayerMovesComeBeforeTheBestLineToo) {
    const Outcome outcome = runTool("12345 --best 0.3 --player-moves 5 --explain");
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_GE(outcome.lines.size(), 4u);
    // The first move of the line starts from the score of the player's five moves.
    const int start = numberAfter(runTool("12345 1 --player-moves 5").lines.at(0), "start_score");
    const int value = numberAfter(outcome.lines[3], "value");
    EXPECT_EQ(numberAfter(outcome.lines[3], "score"), start + value);
    EXPECT_EQ(numberAfter(outcome.lines.back(), "score"),
              numberAfter(outcome.lines[0], "best_line_score"));
}

TEST(SolveToolTest, AnyNumberOfThreadsPrintsTheSameReport) {
    const char* const positions[] = {"1 2", "31337 2", "12345 1 --player-moves 5",
                                     "7 2 --player-moves 1000"};
    for (const char* position : positions) {
        const Outcome single = runTool(std::string(position) + " --threads 1");
        ASSERT_NO_FATAL_FAILURE(
            expectWellFormedReport(single, numberAfter(single.lines.at(0), "start_score")));
        EXPECT_EQ(runTool(position).lines, single.lines) << position;
        for (const char* threads : {"2", "3", "6"}) {
            EXPECT_EQ(runTool(std::string(position) + " --threads " + threads).lines, single.lines)
                << position << " --threads " << threads;
        }
    }
    // The options in either order.
    EXPECT_EQ(runTool("12345 1 --threads 2 --player-moves 5").lines,
              runTool("12345 1 --player-moves 5 --threads 1").lines);
}

TEST(SolveToolTest, LargestSeedIsAccepted) {
    EXPECT_EQ(runTool("4294967295 1").exitCode, 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: solve_tool_tests PATH-TO-TSVETNYAK-SOLVE\n");
        return 2;
    }
    toolPath = argv[1];
    return RUN_ALL_TESTS();
}
