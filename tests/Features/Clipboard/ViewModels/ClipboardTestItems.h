/*
 * Builds clipboard entries and timestamps for tests, and reads the ids back from a list so that
 * results can be compared as plain strings.
 */
#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Clock.h"

#include <chrono>
#include <string>

namespace clipboardtest {

// Seconds since 2001 of a UTC date and time.
inline double utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    // sys_days counts UTC days from 1970. The time of day is added as plain seconds without a
    // range check, so hour 24 gives midnight of the next day.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const auto since1970 =
        duration_cast<seconds>(date.time_since_epoch()).count() + hour * 3600 + minute * 60 + second;
    return static_cast<double>(since1970) - platform::kSecondsFrom1970To2001;
}

// The type is plain unless the caller passes another, whatever the content looks like.
inline TextItem text(const std::string& id, const std::string& content, double timestamp = 0,
                     bool isPinned = false, std::optional<TextContentType> type = TextContentType::plain) {
    return TextItem(id, content, timestamp, isPinned, type);
}

inline ImageClipItem image(const std::string& id, double timestamp = 0, bool isPinned = false,
                           int width = 100, int height = 80) {
    ImageClipItem item;
    item.id = id;
    item.timestamp = timestamp;
    item.isPinned = isPinned;
    item.pixelWidth = width;
    item.pixelHeight = height;
    item.byteCount = 1000;
    // Images made here share one hash and one byte count, so a test that tells them apart by
    // content must set its own.
    item.contentHash = std::string(64, 'a');
    return item;
}

// Takes any range whose items have an id, and keeps order and repeats.
template <class Items> std::vector<std::string> ids(const Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        out.push_back(item.id);
    }
    return out;
}

} // namespace clipboardtest
