// Runs the real tsvetnyak-solve executable and checks its report and its exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "JsonValue.h"
#include "TempDir.h"
#include "Version.h"
#include "engine/FirstGroupPlayer.h"
#include "engine/Game.h"

namespace {

// Set once by main from the command line before any test runs.
std::string toolPath;

// exitCode stays -1 when the tool could not be started or did not exit normally.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The arguments go to the shell unchanged, so callers quote paths themselves; stderr is either
// mixed into the same stream as stdout or thrown away, and the text is split into lines only after
// the tool has ended.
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
    // fgets may return part of a long line; the pieces are joined before the split, so no line is
    // cut.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
    }
    // pclose waits for the tool and gives its wait status; a signal death gives -1.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        outcome.lines.push_back(line);
    }
    return outcome;
}

// Splits on any whitespace, so repeated spaces and a trailing newline make no empty words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

// Gives the word after the first word equal to key, read as an int; for "attempt 3 score 120 moves
// 40 gaveup 0" and "score" that is 120. A word that is not a number makes stoi throw.
int numberAfter(const std::string& line, const std::string& key) {
    const auto parts = words(line);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == key) {
            return std::stoi(parts[i + 1]);
        }
    }
    // Absence is a test failure, and the -1 keeps the calling test running.
    ADD_FAILURE() << "no " << key << " in: " << line;
    return -1;
}

// What a run wrote on each of its outputs.
struct Streams {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Stderr goes to a file in a temporary directory so that stdout arrives alone; fread keeps every
// byte, the final newline included.
Streams runToolApart(const std::string& arguments) {
    TempDir dir;
    const std::string command =
        "'" + toolPath + "' " + arguments + " 2>'" + (dir / "err").string() + "'";
    Streams streams;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return streams;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        streams.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    streams.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The file is read after pclose, when the tool has finished writing it.
    const auto err = TempDir::readAll(dir / "err");
    streams.err.assign(err.begin(), err.end());
    return streams;
}

// Builds a line such as "moves 3,4 5,6" from an array of [column, row] pairs.
std::string cellList(const char* name, const JsonValue& moves) {
    std::string line = name;
    for (const JsonValue& move : moves.array()) {
        EXPECT_EQ(move.array().size(), 2u);
        line += ' ' + std::to_string(move.array().at(0).integer()) + ',' +
                std::to_string(move.array().at(1).integer());
    }
    return line;
}

std::set<std::string> namesOf(const JsonValue& object) {
    std::set<std::string> names;
    for (const auto& [name, value] : object.object()) {
        names.insert(name);
    }
    return names;
}

// The plain report that a --json report stands for, written line by line as the tool
// writes it. Every member must be there with its kind (or this throws), and no other.
std::vector<std::string> plainLinesOf(const JsonValue& report) {
    std::vector<std::string> lines;
    // For the member best this gives "best 120" when its value is 120; a missing or non-integer
    // member throws.
    const auto number = [&](const char* name) {
        return name + (' ' + std::to_string(report[name].integer()));
    };
    std::set<std::string> names;
    // A best_line member marks the report of a --best run; any other report has the six-attempt
    // layout.
    if (report.object().count("best_line") != 0) {
        names = {"best_line_score", "best_line", "seconds"};
        lines.push_back(number("best_line_score"));
        lines.push_back(cellList("best_line", report["best_line"]));
        // numberText keeps the writer's own digits, so the seconds compare as text with the plain
        // report.
        lines.push_back("seconds " + report["seconds"].numberText());
    } else {
        names = {"start_score", "attempts", "best", "moves", "progress", "replay_score"};
        lines.push_back(number("start_score"));
        for (const JsonValue& attempt : report["attempts"].array()) {
            // Each attempt must hold exactly these four members.
            EXPECT_EQ(namesOf(attempt),
                      (std::set<std::string>{"attempt", "score", "moves", "gave_up"}));
            // gave_up is a JSON boolean but the plain line shows it as 1 or 0.
            lines.push_back("attempt " + std::to_string(attempt["attempt"].integer()) + " score " +
                            std::to_string(attempt["score"].integer()) + " moves " +
                            std::to_string(attempt["moves"].integer()) + " gaveup " +
                            (attempt["gave_up"].boolean() ? "1" : "0"));
        }
        lines.push_back(number("best"));
        lines.push_back(cellList("moves", report["moves"]));
        lines.push_back(number("progress"));
        lines.push_back(number("replay_score"));
    }
    // The explanation is optional in either layout and adds one line per move.
    if (report.object().count("explanation") != 0) {
        names.insert("explanation");
        for (const JsonValue& move : report["explanation"].array()) {
            std::string line;
            for (const char* name :
                 {"move", "column", "row", "colour", "blocks", "value", "score"}) {
                line += (line.empty() ? "" : " ") + std::string(name) + ' ' +
                        std::to_string(move[name].integer());
            }
            // The seven members read above must be all there is; one more would show here.
            EXPECT_EQ(move.object().size(), 7u) << line;
            lines.push_back(line);
        }
    }
    // The report must name exactly the expected members: none missing, none added.
    EXPECT_EQ(namesOf(report), names);
    return lines;
}

// Runs the tool with --json added and gives its report as the plain lines it stands for;
// the JSON must be one line on stdout with nothing on stderr.
Outcome runToolAsJson(const std::string& arguments) {
    // Stderr must stay empty, since nothing but the JSON report may be written.
    const Streams streams = runToolApart(arguments + " --json");
    Outcome outcome;
    outcome.exitCode = streams.exitCode;
    EXPECT_EQ(streams.err, "") << arguments;
    // The only newline must be the last byte, so the report is a single line.
    EXPECT_TRUE(!streams.out.empty() && streams.out.find('\n') == streams.out.size() - 1)
        << arguments << ": " << streams.out;
    const auto report = JsonValue::parse(streams.out);
    if (!report) {
        ADD_FAILURE() << arguments << ": not JSON: " << streams.out;
        return outcome;
    }
    // plainLinesOf throws std::bad_variant_access or std::out_of_range on a member of the wrong
    // kind or a missing one; either becomes a test failure naming the arguments.
    try {
        outcome.lines = plainLinesOf(*report);
    } catch (const std::exception& e) {
        ADD_FAILURE() << arguments << ": " << e.what() << " in " << streams.out;
    }
    return outcome;
}

void expectWellFormedReport(const Outcome& outcome, int startScore) {
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_GE(outcome.lines.size(), 11u);
    EXPECT_EQ(outcome.lines[0], "start_score " + std::to_string(startScore));
    // best is rebuilt as the highest attempt score, and both the best line and replay_score must
    // equal it.
    int best = 0;
    for (int k = 1; k <= 6; ++k) {
        const std::string& line = outcome.lines[k];
        const auto parts = words(line);
        // An attempt line has eight words: "attempt", k, "score", S, "moves", M, "gaveup", and 0
        // or 1.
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

// The seed is 1 and the smartness 1, which must score above 0 with more than ten moves.
TEST(SolveToolTest, ReportsSixAttemptsAndTheBestGameReplays) {
    const Outcome outcome = runTool("1 1");
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, 0));
    EXPECT_GT(numberAfter(outcome.lines[7], "best"), 0);
    EXPECT_GT(words(outcome.lines[8]).size(), 10u);
    // The best game's move count matches the first attempt that reached the best score.
    const int best = numberAfter(outcome.lines[7], "best");
    // Attempts are scanned in order and the loop stops at the first one reaching the best score.
    for (int k = 1; k <= 6; ++k) {
        if (numberAfter(outcome.lines[k], "score") == best) {
            // The moves line starts with the word "moves", so its word count less one is the
            // number of moves.
            EXPECT_EQ(static_cast<int>(words(outcome.lines[8]).size()) - 1,
                      numberAfter(outcome.lines[k], "moves"));
            break;
        }
    }
}

TEST(SolveToolTest, SameArgumentsGiveTheSameReport) {
    // The seed 4000000000 does not fit a signed 32-bit int; two runs with equal output show the
    // report is repeatable.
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
    // 1000 player moves play the deal to its end, so every attempt finds no moves and scores the
    // start score.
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
    // The first run mixes stderr into the output, so its one line is the usage message; the second
    // run throws stderr away, so any stdout text would show there.
    const Outcome outcome = runTool(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    ASSERT_EQ(outcome.lines.size(), 1u) << arguments;
    // rfind with position 0 matches only at the start, making this a starts-with test.
    EXPECT_EQ(outcome.lines[0].rfind("usage: tsvetnyak-solve", 0), 0u) << arguments;
    EXPECT_TRUE(runTool(arguments, true).lines.empty()) << "error went to stdout: " << arguments;
}

TEST(SolveToolTest, BadArgumentsGiveAOneLineUsageErrorAndExitCodeTwo) {
    // The cases show the accepted ranges: the seed must fit in 32 unsigned bits (4294967296 is
    // refused), the smartness lies between 1 and 4, threads between 1 and 6, and no option may be
    // given twice or be left without its value.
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
    // A --best time must be a plain positive decimal no larger than 86400 seconds; --memory is
    // refused with 8 and 65537, refused without --best, and may be given only once; --explain and
    // --json take no value.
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
        "1 2 --json --json",
        "1 --best 1 --json 2",
        "-help",
        "1 2 --versions",
    };
    for (const char* arguments : cases) {
        expectRefusedWithUsage(arguments);
    }
}

// The rules written out plainly, apart from the program's code: what a printed line must
// score when it is played.
class PlainBoard {
  public:
    // The cells are copied one by one, so later plays never touch the snapshot; a colour of 0 is
    // an empty cell.
    explicit PlainBoard(const BoardSnapshot& position) : score_(position.score) {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                cells_[c][r] = position.cell(c, r);
            }
        }
    }

    // The group's size, or 0 when the cell holds no group (nothing happens then).
    int play(int column, int row) {
        // A cell off the board or empty removes nothing and leaves the score as it was.
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows ||
            cells_[column][row] == 0) {
            return 0;
        }
        const int colour = cells_[column][row];
        // group works as the queue of a breadth-first flood fill: i walks over it while neighbours
        // of the same colour are appended, and seen keeps a cell from being added twice.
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
        // A lone block is no group, and the board stays unchanged.
        if (n < 2) {
            return 0;
        }
        for (const auto& [c, r] : group) {
            cells_[c][r] = 0;
        }
        // A group of n blocks scores n*(n-3)+4: 2 blocks give 2, 3 give 4, 5 give 14.
        score_ += n * (n - 3) + 4;
        // Blocks fall, then empty columns close up to the left.
        std::vector<std::array<int, kRows>> columns;
        // Each column's blocks are packed toward the highest row index, which is the bottom,
        // keeping their order.
        for (int c = 0; c < kColumns; ++c) {
            std::array<int, kRows> fallen{};
            int bottom = kRows - 1;
            for (int r = kRows - 1; r >= 0; --r) {
                if (cells_[c][r] != 0) {
                    fallen[bottom--] = cells_[c][r];
                }
            }
            // Only columns that still hold a block are kept.
            if (bottom < kRows - 1) {
                columns.push_back(fallen);
            }
        }
        // The kept columns move to the left edge in order and the rest are filled with empty
        // cells.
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
                // Checking only the right and lower neighbours finds every pair, since each pair
                // of adjacent cells is seen from one of its two cells.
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

// Reads a moves line such as "moves 3,4 5,6" into pairs, skipping the leading label; a word that
// is not a number makes stoi throw.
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
    // The lines from first on must be exactly one per move, and nothing more.
    ASSERT_EQ(lines.size(), first + cells.size());
    PlainBoard board(start);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [c, r] = cells[i];
        // The colour is read before play, which empties the group's cells.
        const int colour = board.colourAt(c, r);
        const int n = board.play(c, r);
        // Each printed move must remove a real group under the plain rules; a move that removes
        // nothing stops the check.
        ASSERT_GE(n, 2) << lines[first + i];
        EXPECT_EQ(lines[first + i],
                  "move " + std::to_string(i + 1) + " column " + std::to_string(c) + " row " +
                      std::to_string(r) + " colour " + std::to_string(colour) + " blocks " +
                      std::to_string(n) + " value " + std::to_string(n * (n - 3) + 4) + " score " +
                      std::to_string(board.score()));
    }
    EXPECT_EQ(board.score(), finalScore);
}

// A fresh deal saved to a file must give the same report as the same seed given on the command
// line.
TEST(SolveToolTest, ASavedGameIsPlayedFromItsPosition) {
    TempDir dir;
    const Game fresh = FirstGroupPlayer::deal(12345);
    ASSERT_TRUE(fresh.saveGame(dir / "fresh.tsn"));
    EXPECT_EQ(runTool("--game '" + (dir / "fresh.tsn").string() + "' 2").lines,
              runTool("12345 2").lines);

    // This deal already has a score, which must then appear as the report's start score.
    const Game played = FirstGroupPlayer::deal(2, 4);
    ASSERT_GT(played.score(), 0);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const Outcome outcome = runTool("--game '" + (dir / "played.tsn").string() + "' 1");
    ASSERT_NO_FATAL_FAILURE(expectWellFormedReport(outcome, played.score()));
    EXPECT_GT(numberAfter(outcome.lines[7], "best"), played.score());
}

// Each bad file is a valid save with one byte changed, cut short, lengthened or emptied; a missing
// path and a directory are added to these. Each is tried with both forms of the command.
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
            // The single error line must name the file that was refused.
            EXPECT_NE(outcome.lines[0].find(path), std::string::npos) << outcome.lines[0];
            EXPECT_TRUE(runTool(arguments, true).lines.empty()) << arguments;
        }
    }
    // The unchanged file is accepted, so the refusals above come from the changes made.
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

// A --best report is best_line_score, best_line and seconds, followed by the explanation when
// asked for. Each line is replayed with the plain rules and must reach the printed score with no
// group left.
TEST(SolveToolTest, BestLineReplaysToTheEndWithThePrintedScore) {
    TempDir dir;
    const Game played = FirstGroupPlayer::deal(12345, 5);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const struct {
        std::string arguments;
        BoardSnapshot start;
        bool explain;
        // The report asked for with --json, read back as the lines it stands for.
        bool json = false;
    } cases[] = {
        {"1 --best 0.5", FirstGroupPlayer::deal(1).state(), false},
        {"2 --best 0.3 --memory 16 --explain", FirstGroupPlayer::deal(2).state(), true},
        {"--game '" + (dir / "played.tsn").string() + "' --best 0.4 --explain", played.state(),
         true},
        {"1 --best 0.5", FirstGroupPlayer::deal(1).state(), false, true},
        {"2 --best 0.3 --memory 16 --explain", FirstGroupPlayer::deal(2).state(), true, true},
        {"--game '" + (dir / "played.tsn").string() + "' --best 0.4 --explain", played.state(),
         true, true},
    };
    for (const auto& c : cases) {
        // The JSON cases are turned back into plain lines, so the same checks apply to both forms.
        const Outcome outcome = c.json ? runToolAsJson(c.arguments) : runTool(c.arguments);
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
            // Without --explain the report is exactly its three lines.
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

// Each position must give the same report with no --threads, with one thread and with 2, 3 or 6
// threads.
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

// --help or -h wins over any other argument, even ones that would be refused, and --version wins
// over a valid task; both answer on stdout alone with exit code 0.
TEST(SolveToolTest, HelpAndVersionAnswerOnStandardOutputWithCodeZero) {
    const std::string version = std::string("tsvetnyak-solve ") + TSV_VERSION_TEXT + "\n";
    const std::string help = runToolApart("--help").out;
    const struct {
        const char* arguments;
        const std::string& expected;
    } cases[] = {
        {"--help", help},
        {"-h", help},
        {"1 --best 5 --help", help},
        {"x --json -h", help},
        {"--version --help", help},
        {"--version", version},
        {"12345 4 --version", version},
    };
    for (const auto& c : cases) {
        const Streams streams = runToolApart(c.arguments);
        EXPECT_EQ(streams.exitCode, 0) << c.arguments;
        EXPECT_EQ(streams.out, c.expected) << c.arguments;
        EXPECT_EQ(streams.err, "") << c.arguments;
    }
    // The version text may hold only digits and dots.
    EXPECT_EQ(std::string(TSV_VERSION_TEXT).find_first_not_of("0123456789."), std::string::npos);
    // The help names every form, option and exit code.
    for (const char* part : {"SEED SMARTNESS", "--game FILE", "--best SECONDS", "--player-moves",
                             "--threads", "--memory", "--explain", "--json", "--version",
                             "Exit codes", "  0  ", "  1  ", "  2  ", "Examples"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    // After --game comes a file's name, whatever it looks like.
    EXPECT_EQ(runToolApart("--game --help 1").exitCode, 2);
}

// Every write to /dev/full fails, so each command, help and version included, must end with exit
// code 1 and this one line on stderr.
TEST(SolveToolTest, AReportThatCannotBeWrittenGivesExitCodeOne) {
    for (const char* arguments :
         {"--help", "--version", "1 1", "1 1 --json", "1 --best 0.2 --explain"}) {
        const Streams streams = runToolApart(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(streams.exitCode, 1) << arguments;
        EXPECT_EQ(streams.err, "tsvetnyak-solve: cannot write the report\n") << arguments;
    }
}

// For each case, the --json report read back as lines must match the plain report line for line.
TEST(SolveToolTest, JsonReportHoldsThePlainReportFieldForField) {
    TempDir dir;
    const Game played = FirstGroupPlayer::deal(2, 4);
    ASSERT_TRUE(played.saveGame(dir / "played.tsn"));
    const std::string game = "--game '" + (dir / "played.tsn").string() + "'";
    const std::string cases[] = {
        "1 1",
        "1 2 --explain",
        "12345 1 --player-moves 5",
        "7 2 --player-moves 1000 --explain",
        "31337 3 --threads 2",
        "12345 4 --player-moves 70 --explain",
        game + " 2",
        game + " 1 --explain --threads 1",
    };
    for (const std::string& arguments : cases) {
        const Outcome plain = runTool(arguments);
        ASSERT_EQ(plain.exitCode, 0) << arguments;
        ASSERT_GE(plain.lines.size(), 11u) << arguments;
        const Outcome json = runToolAsJson(arguments);
        EXPECT_EQ(json.exitCode, 0) << arguments;
        EXPECT_EQ(json.lines, plain.lines) << arguments;
    }
    // Refusals stay lines on stderr, with nothing on stdout.
    const Streams refused =
        runToolApart("--game '" + (dir / "missing.tsn").string() + "' 1 --json");
    // Even with --json, a refused file gives exit code 2 and an error on stderr, not JSON.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("cannot read"), std::string::npos);
}

// Long work shows a progress line only on a terminal; a pipe or a file gets none of it.
TEST(SolveToolTest, NoProgressWhenStandardErrorIsNotATerminal) {
    // Each case has stderr going to a file, so no progress text may appear there.
    for (const char* arguments :
         {"31337 3", "1 4 --player-moves 60", "1 --best 0.5", "1 --best 0.5 --json --explain"}) {
        const Streams streams = runToolApart(arguments);
        EXPECT_EQ(streams.exitCode, 0) << arguments;
        EXPECT_EQ(streams.err, "") << arguments;
        EXPECT_FALSE(streams.out.empty()) << arguments;
    }
}

// Runs the tool with its standard error on a pseudo-terminal, as in a terminal window, and
// its standard output into `outFile`; returns what reached the terminal.
Streams runToolOnATerminal(const std::vector<std::string>& arguments,
                           const std::filesystem::path& outFile) {
    Streams streams;
    int terminal = -1;
    int errorSide = -1;
    // terminal is the master side, which the test reads; errorSide is the slave side, which
    // becomes the tool's stderr.
    if (openpty(&terminal, &errorSide, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return streams;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stderr becomes the terminal, stdout is opened on outFile, and both terminal
    // descriptors are closed so that the tool holds only its stderr.
    posix_spawn_file_actions_adddup2(&actions, errorSide, 2);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addclose(&actions, errorSide);
    // posix_spawn wants non-const char pointers, so the arguments are copied into words, which
    // lives until the spawn has been made.
    std::vector<char*> argv = {toolPath.data()};
    std::vector<std::string> words = arguments;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, toolPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its own copy of the slave side; while any copy stays open, reading the
    // master would wait instead of ending when the tool exits.
    close(errorSide);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << toolPath;
        close(terminal);
        return streams;
    }
    // The read fails once the tool has exited and the terminal has nothing more to give.
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        streams.err.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    // The tool is reaped only after its output is read, so it never waits on a full terminal.
    waitpid(child, &status, 0);
    close(terminal);
    streams.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto out = TempDir::readAll(outFile);
    streams.out.assign(out.begin(), out.end());
    return streams;
}

// Each case must show its progress text on the terminal, as one line rewritten with carriage
// returns and wiped at the end, while stdout gets only the report.
TEST(SolveToolTest, OnATerminalAProgressLineIsRewrittenInPlaceAndWipedAtTheEnd) {
    TempDir dir;
    const struct {
        std::vector<std::string> arguments;
        const char* text;
    } cases[] = {
        {{"31337", "3", "--threads", "1"}, " attempts played, best score "},
        {{"1", "4", "--player-moves", "60", "--json"}, " attempts played, best score "},
        {{"1", "--best", "1"}, " of 1 s, best score "},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments[0] + ' ' + c.arguments[1];
        const Streams streams = runToolOnATerminal(c.arguments, dir / "out");
        EXPECT_EQ(streams.exitCode, 0) << shown;
        EXPECT_NE(streams.err.find(c.text), std::string::npos) << shown << ": " << streams.err;
        // One line rewritten in place: carriage returns, never a new line.
        EXPECT_EQ(streams.err.find('\n'), std::string::npos) << streams.err;
        // The text must start with a carriage return and the tool's name.
        EXPECT_EQ(streams.err.rfind("\rtsvetnyak-solve: ", 0), 0u) << streams.err;
        // At the end, spaces over the last text and back to the start of the line.
        const std::size_t lastStart = streams.err.rfind("\rtsvetnyak-solve: ");
        // The wipe is the first carriage return after the last progress text begins.
        const std::size_t wipe = streams.err.find('\r', lastStart + 1);
        ASSERT_NE(wipe, std::string::npos) << streams.err;
        const std::string tail = streams.err.substr(wipe);
        // The wipe is a carriage return, as many spaces as the last progress text had characters,
        // and a second carriage return; if the last text began at 40 and the wipe at 70, that is
        // 29 spaces.
        EXPECT_EQ(tail, "\r" + std::string(wipe - lastStart - 1, ' ') + "\r") << streams.err;
        // What reaches standard output is the report alone.
        if (c.arguments[1] == "--best") {
            EXPECT_EQ(streams.out.rfind("best_line_score ", 0), 0u) << streams.out;
        } else {
            // The words are joined with spaces and run again without a terminal, and stdout must
            // be the same.
            std::string arguments;
            for (const std::string& word : c.arguments) {
                arguments += word + ' ';
            }
            EXPECT_EQ(streams.out, runToolApart(arguments).out) << shown;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest takes its own flags out of argv, so only the program name and the tool's path
    // should remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: solve_tool_tests PATH-TO-TSVETNYAK-SOLVE\n");
        return 2;
    }
    toolPath = argv[1];
    return RUN_ALL_TESTS();
}
