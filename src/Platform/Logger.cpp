#include "Platform/Logger.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace platform {

namespace {

// The longest prefix of `text` no longer than `limit` bytes that ends between
// two UTF-8 characters.
std::size_t utf8PrefixLength(const std::string& text, std::size_t limit) {
    if (limit >= text.size()) {
        return text.size();
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

} // namespace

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

std::size_t LogHub::storedBytes(const LogEntry& entry) {
    return entry.subsystem.size() + entry.category.size() + entry.message.size();
}

void LogHub::dropFront() {
    ringBytes_ -= storedBytes(ring_.front());
    ring_.pop_front();
}

void LogHub::append(LogEntry entry) {
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        LogEntry stored = entry;
        if (storedBytes(stored) > kMaximumBytes) {
            static constexpr std::string_view kCutMark = " <recortado>";
            const std::size_t room =
                kMaximumBytes -
                std::min(kMaximumBytes, stored.subsystem.size() + stored.category.size() + kCutMark.size());
            stored.message.resize(utf8PrefixLength(stored.message, room));
            stored.message += kCutMark;
        }
        ringBytes_ += storedBytes(stored);
        ring_.push_back(std::move(stored));
        const double oldest = ring_.back().timestamp - kMaximumAgeSeconds;
        while (ring_.size() > 1 &&
               (ring_.front().timestamp < oldest || ringBytes_ > kMaximumBytes || ring_.size() > kCapacity)) {
            dropFront();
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
    ringBytes_ = 0;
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
