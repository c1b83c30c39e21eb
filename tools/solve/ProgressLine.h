#pragma once

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One line on a terminal that shows how far a long piece of work is, rewritten in place a
// few times a second from a thread of its own and wiped when the work is done. It writes
// only when the stream is a terminal: a pipe or a file gets nothing, so reports saved by
// scripts stay as they were.
class ProgressLine {
  public:
    // `describe` gives the line's text; it is called on the line's own thread, so what it
    // reads must be safe to read while the work goes on.
    ProgressLine(std::FILE* stream, std::function<std::string()> describe);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Wipes the line and stops rewriting it; before the report, which may go to the same
    // terminal.
    void finish();

    static bool isTerminal(std::FILE* stream);

  private:
    void show(const std::string& text);

    std::FILE* stream_;
    std::function<std::string()> describe_;
    std::mutex mutex_;
    std::condition_variable finishing_;
    bool finished_ = false;
    std::size_t shownLength_ = 0;
    std::thread thread_;
};
