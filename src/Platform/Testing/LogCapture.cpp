/*
 * Records log entries for tests: construction registers a sink with the shared LogHub, destruction
 * takes the same sink out, and the counting methods scan the copy that entries() makes under the
 * sink's mutex, so an entry written during a count is not in its result.
 */
#include "Platform/Testing/LogCapture.h"

namespace platform::testing {

class LogCapture::Sink final : public LogSink {
public:
    void write(const LogEntry& entry) override {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    LogHub::shared().addSink(sink_);
}

LogCapture::~LogCapture() {
    LogHub::shared().removeSink(sink_);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->entries;
}

std::size_t LogCapture::count(const std::string& message, const std::string& category) const {
    std::size_t n = 0;
    for (const auto& e : entries()) {
        // An empty category acts as a wildcard: with "saved" logged once under "net" and once
        // under "ui", count("saved") is 2 and count("saved", "net") is 1.
        if (e.message == message && (category.empty() || e.category == category)) {
            ++n;
        }
    }
    return n;
}

std::size_t LogCapture::countContaining(const std::string& fragment) const {
    std::size_t n = 0;
    for (const auto& e : entries()) {
        if (e.message.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

std::size_t LogCapture::countAtLevel(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries()) {
        if (e.level == level) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->entries.clear();
}

} // namespace platform::testing
