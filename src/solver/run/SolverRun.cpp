/*
 * Plays six attempts in turn on one player, reports every move to the window, and keeps the moves
 * of the best attempt.
 */
#include "SolverRun.h"

#include <algorithm>
#include <cstdint>

SolverResult SolverRun::run() {
    SolverResult result;
    result.moves.reserve(kMaxMoves);
    std::vector<CellPos> current;
    current.reserve(kMaxMoves);
    int best = 0;

    for (int attempt = 1; attempt <= SolverResult::kAttempts; ++attempt) {
        player_.restart(attempt);
        AttemptFigures& figures = result.attempts[attempt - 1];
        // When the start has no group, the attempt plays no move and records the start score.
        if (!player_.noGroupLeft()) {
            for (;;) {
                if (window_.stopRequested()) {
                    // A stopped run counts only the earlier attempts, hands over no moves, and
                    // leaves finished false.
                    result.attemptsPlayed = attempt - 1;
                    result.moves.clear();
                    return result;
                }
                // The track bar is hidden while the computer plays; out-of-range values
                // would only make the look-ahead meaningless or endless.
                const int smartness = std::clamp(window_.smartness(), kMinSmartness, kMaxSmartness);
                const CellPos move = player_.chooseMove(smartness, kSearchMargin);
                current.push_back(move);
                player_.play(move);
                window_.stepProgress();

                const int score = player_.score();
                // Widened to 64 bits so the unsigned counter compares with the int score without
                // wrapping.
                const std::int64_t shown = window_.shownScore();
                if (score > shown) {
                    window_.showScore(score);
                } else if (best != 0 && score + player_.colourBound() < shown) {
                    figures.gaveUp = true;
                    break;
                }
                if (player_.noGroupLeft()) {
                    break;
                }
            }
        }
        // Each attempt ends the progress at 70 times its number: 70, 140, up to 420.
        window_.setProgress(kProgressPerAttempt * attempt);
        const int score = player_.score();
        figures.finalScore = score;
        figures.moveCount = static_cast<int>(current.size());
        // The strict comparison keeps the first attempt that reaches the best score: with scores
        // 120, 150, 150, attempt 2's moves are kept.
        if (best < score) {
            best = score;
            result.moves = current;
        }
        current.clear();
        result.attemptsPlayed = attempt;
    }
    result.finished = true;
    result.bestScore = best;
    return result;
}
