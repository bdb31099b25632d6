#include "Platform/Logger.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Default:
        return "default";
    case LogLevel::Error:
        return "error";
    case LogLevel::Fault:
        return "fault";
    }
    return "default";
}

void StderrLogSink::write(const LogEntry& entry) {
    if (entry.level < minimum_) {
        return;
    }
    const auto unixTime = static_cast<std::time_t>(entry.timestamp + kSecondsFrom1970To2001);
    std::tm tm{};
    gmtime_r(&unixTime, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(stderr, "%s [%s] %s:%s %s\n", stamp, logLevelName(entry.level), entry.subsystem.c_str(),
                 entry.category.c_str(), entry.message.c_str());
}

LogHub& LogHub::shared() {
    static LogHub hub;
    return hub;
}

void LogHub::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void LogHub::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, sink);
}

void LogHub::append(LogEntry entry) {
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        ring_.push_back(entry);
        while (ring_.size() > kCapacity) {
            ring_.pop_front();
        }
        sinks = sinks_;
    }
    for (const auto& sink : sinks) {
        sink->write(entry);
    }
}

std::vector<LogEntry> LogHub::recent(std::size_t limit) const {
    std::lock_guard lock(mutex_);
    const auto count = std::min(limit, ring_.size());
    return {ring_.end() - static_cast<std::ptrdiff_t>(count), ring_.end()};
}

void LogHub::clearRecent() {
    std::lock_guard lock(mutex_);
    ring_.clear();
}

void Logger::log(LogLevel level, std::string_view format, std::span<const FormatArg> args) const {
    auto rendered = formatChecked(format, args, FormatPrivacy::RedactPrivate);
    LogEntry entry;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    entry.timestamp = std::chrono::duration<double>(now).count() - kSecondsFrom1970To2001;
    entry.level = level;
    entry.subsystem = subsystem_;
    entry.category = category_;
    entry.message = std::move(rendered.text);
    if (!rendered.matched) {
        // The line still goes out; the mark tells the reader why it looks odd.
        entry.message += " <formato incompatible>";
    }
    LogHub::shared().append(std::move(entry));
}

} // namespace platform
