#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "solver/run/SolverPlayer.h"

// A player that plays a script, so that scores and bounds can be set up exactly. Attempt k
// plays script k; its moves are (k - 1, 0), (k - 1, 1), ...
class ScriptedPlayer : public SolverPlayer {
  public:
    struct Attempt {
        std::vector<int> scores;  // score after each move
        int bound = 1000;         // what colourBound reports
    };

    explicit ScriptedPlayer(std::vector<Attempt> attempts, int startScore = 0)
        : attempts_(std::move(attempts)), startScore_(startScore) {}

    void restart(int excludedColour) override {
        excluded.push_back(excludedColour);
        current_ = excludedColour - 1;
        moves_ = 0;
        score_ = startScore_;
    }
    bool noGroupLeft() override {
        return moves_ >= static_cast<int>(attempts_[current_].scores.size());
    }
    CellPos chooseMove(int smartness, int margin) override {
        smartnesses.push_back(smartness);
        margins.push_back(margin);
        return CellPos{static_cast<std::int8_t>(current_), static_cast<std::int8_t>(moves_)};
    }
    void play(CellPos) override { score_ = attempts_[current_].scores[moves_++]; }
    int score() const override { return score_; }
    int colourBound() override { return attempts_[current_].bound; }

    std::vector<int> excluded;
    std::vector<int> smartnesses;
    std::vector<int> margins;

  protected:
    int attempt() const { return current_ + 1; }
    int movesPlayed() const { return moves_; }

  private:
    std::vector<Attempt> attempts_;
    int startScore_;
    int current_ = 0;
    int moves_ = 0;
    int score_ = 0;
};
