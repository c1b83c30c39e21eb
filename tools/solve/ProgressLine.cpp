#include "ProgressLine.h"

#include <chrono>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr auto kInterval = std::chrono::milliseconds(200);

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream, std::function<std::string()> describe)
    : stream_(stream), describe_(std::move(describe)) {
    if (!isTerminal(stream_)) {
        return;
    }
    try {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!finished_) {
                show(describe_());
                finishing_.wait_for(lock, kInterval, [this] { return finished_; });
            }
            // Spaces over the text, then back to the start of the line for whatever follows.
            show("");
        });
    } catch (const std::system_error&) {
        // No thread to spare: the work goes on without a sign of life, as in a pipe.
    }
}

ProgressLine::~ProgressLine() {
    finish();
}

void ProgressLine::finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishing_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool ProgressLine::isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

// A carriage return and spaces rather than a terminal's escape sequence: every console
// understands them, the Windows one without any setting.
void ProgressLine::show(const std::string& text) {
    std::string line = "\r" + text;
    if (shownLength_ > text.size()) {
        line.append(shownLength_ - text.size(), ' ');
        line += '\r';
        if (!text.empty()) {
            line += text;
        }
    }
    shownLength_ = text.size();
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}
