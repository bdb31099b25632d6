#pragma once

#include "Platform/Logger.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::testing {

// Collects every log entry written while it lives.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // Entries whose message equals `message` (and whose category matches when given).
    std::size_t count(const std::string& message, const std::string& category = {}) const;
    // Entries whose message contains `fragment`.
    std::size_t countContaining(const std::string& fragment) const;
    std::size_t countAtLevel(LogLevel level) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

} // namespace platform::testing
