#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "BestLine.h"
#include "solver/lookahead/SearchBoard.h"
#include "storage/BoardSnapshot.h"

// The search for the best line within a time: on every core, nested searches on the
// computer's own player (NestedSearch), one per held-back colour and stage. Stage 0 is the
// computer's own quickest game; the later stages offer its smarter game and improve the
// colour's best line with more moves tried or a smarter computer playing the games out,
// the colour with the best line first. Every line it hands over is complete and the best
// found when it stopped.
class BestLineSearch {
  public:
    struct Settings {
        double seconds = 10;
        // 0 for one per core.
        unsigned threads = 0;
        // What the workers may take together; fewer of them run when it is small.
        std::size_t memoryBytes = std::size_t{256} << 20;
        // The last stage to run; with enough time every colour goes through all of them.
        int lastStage = kStages - 1;
    };
    struct Outcome {
        BestLine line;
        double seconds = 0;
        unsigned threads = 0;
        // Searches finished, over all colours and stages.
        int searchesFinished = 0;
    };

    static constexpr int kStages = 7;
    // Colours 1..5 held back, and none, as the computer's attempts.
    static constexpr int kHeldBackChoices = SearchBoard::kNoColourHeldBack;

    BestLineSearch(const BoardSnapshot& start, Settings settings);

    Outcome run();
    // The score of the best line found so far, 0 before the first; for showing progress
    // from another thread while run() goes on.
    int bestScoreSoFar();
    // What one worker takes at most: its nested search with the computer's player.
    static std::size_t bytesPerWorker();

  private:
    using Clock = std::chrono::steady_clock;
    struct Choice {
        BestLine line;
        // Whether `line` holds a line yet.
        bool found = false;
        // Stages started; stage k may start once stage k - 1 has finished.
        int stagesStarted = 0;
        int stagesFinished = 0;
    };
    struct Task {
        int choice = -1;
        int stage = 0;
    };

    void work();
    // Waits for a task; none when the time is up or every stage has run.
    Task nextTask();
    bool anyTaskLeft() const;
    void offer(int choice, const BestLine& line);
    bool timeIsUp() const { return Clock::now() >= deadline_; }

    BoardSnapshot start_;
    Settings settings_;
    Clock::time_point deadline_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Choice, kHeldBackChoices> choices_;
    BestLine best_;
    bool found_ = false;
    int searchesFinished_ = 0;
};
