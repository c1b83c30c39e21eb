// Runs the real tsvetnyak-solve executable and checks its report and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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
        const Outcome outcome = runTool(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments;
        ASSERT_EQ(outcome.lines.size(), 1u) << arguments;
        EXPECT_EQ(outcome.lines[0].rfind("usage: tsvetnyak-solve", 0), 0u) << arguments;
        EXPECT_TRUE(runTool(arguments, true).lines.empty())
            << "error went to stdout: " << arguments;
    }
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
