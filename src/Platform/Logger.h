#pragma once

#include "Platform/Format.h"
#include <span>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Default, Error, Fault };

const char* logLevelName(LogLevel level);

struct LogEntry {
    double timestamp = 0; // seconds since 2001-01-01 UTC
    LogLevel level = LogLevel::Default;
    std::string subsystem;
    std::string category;
    // Rendered with private arguments already replaced by "<private>".
    std::string message;
};

// Where log entries go besides the in-process ring buffer. write() may be
// called from any thread, one entry at a time.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

// Writes entries of `minimum` level and above to standard error.
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void write(const LogEntry& entry) override;

private:
    LogLevel minimum_;
};

// The process-wide log: every logger writes here. It keeps the last hour of
// entries for problem reports and forwards each entry to the installed sinks.
// Safe to use from any thread.
//
// The ring holds the entries of the hour before the newest one, and no more
// than kMaximumBytes of text (storedBytes) nor kCapacity entries; the first
// written go first (a clock set back reorders nothing). An entry whose text
// alone passes the byte bound is kept with its message cut short; the sinks
// still get it whole.
class LogHub final {
public:
    static constexpr double kMaximumAgeSeconds = 3600;
    static constexpr std::size_t kMaximumBytes = 2 * 1024 * 1024;
    // Bounds what the entries cost beside their text when they are many and short.
    static constexpr std::size_t kCapacity = 20000;

    // What one entry counts against kMaximumBytes.
    static std::size_t storedBytes(const LogEntry& entry);

    static LogHub& shared();

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    void append(LogEntry entry);
    // The newest `limit` entries, oldest first.
    std::vector<LogEntry> recent(std::size_t limit = kCapacity) const;
    void clearRecent();

private:
    LogHub() = default;
    void dropFront();

    mutable std::mutex mutex_;
    std::deque<LogEntry> ring_;
    std::size_t ringBytes_ = 0;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// One logger of one category under one subsystem. Cheap to copy; safe to use
// from any thread.
class Logger final {
public:
    Logger(std::string subsystem, std::string category)
        : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

    void log(LogLevel level, std::string_view format, std::span<const FormatArg> args) const;

    template <class... A> void debug(std::string_view fmt, A&&... a) const {
        emit(LogLevel::Debug, fmt, std::forward<A>(a)...);
    }
    template <class... A> void info(std::string_view fmt, A&&... a) const {
        emit(LogLevel::Info, fmt, std::forward<A>(a)...);
    }
    template <class... A> void notice(std::string_view fmt, A&&... a) const {
        emit(LogLevel::Default, fmt, std::forward<A>(a)...);
    }
    template <class... A> void error(std::string_view fmt, A&&... a) const {
        emit(LogLevel::Error, fmt, std::forward<A>(a)...);
    }
    template <class... A> void fault(std::string_view fmt, A&&... a) const {
        emit(LogLevel::Fault, fmt, std::forward<A>(a)...);
    }

private:
    template <class... A> void emit(LogLevel level, std::string_view fmt, A&&... a) const {
        const std::vector<FormatArg> list{FormatArg(std::forward<A>(a))...};
        log(level, fmt, list);
    }

    std::string subsystem_;
    std::string category_;
};

} // namespace platform
