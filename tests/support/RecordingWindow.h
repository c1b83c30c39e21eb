#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "solver/run/SolverWindow.h"

// A stand-in for the main window that records every call a run makes on it, in order,
// reads included, so that two runs can be compared call for call.
class RecordingWindow : public SolverWindow {
  public:
    bool stopRequested() override {
        ++stopChecks;
        const bool stop = stopAfterChecks >= 0 && stopChecks > stopAfterChecks;
        calls.push_back(stop ? "stop? yes" : "stop? no");
        if (stop) {
            stopAnswered = true;
        }
        return stop;
    }
    int smartness() override {
        calls.push_back("smartness?");
        return smartnessValue;
    }
    void stepProgress() override {
        ++progress;
        events.push_back("step");
        calls.push_back("step");
    }
    void setProgress(int position) override {
        progress = position;
        progressMarks.push_back(position);
        events.push_back("progress " + std::to_string(position));
        calls.push_back("progress " + std::to_string(position));
        attemptsShown = position / 70;
    }
    unsigned shownScore() override {
        calls.push_back("shown? " + std::to_string(shown));
        return shown;
    }
    void showScore(int score) override {
        shownHistory.push_back(score);
        calls.push_back("show " + std::to_string(score));
        shown = static_cast<unsigned>(score);
    }

    int smartnessValue = 1;
    int stopAfterChecks = -1;  // never
    int stopChecks = 0;
    int progress = 0;
    unsigned shown = 0;
    std::vector<int> progressMarks;
    std::vector<int> shownHistory;
    // Progress and its marks only.
    std::vector<std::string> events;
    // Every call.
    std::vector<std::string> calls;
    // For players on other threads that wait for what the window has been told.
    std::atomic<bool> stopAnswered = false;
    std::atomic<int> attemptsShown = 0;
};
