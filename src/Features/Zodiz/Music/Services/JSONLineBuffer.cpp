#include "Features/Zodiz/Music/Services/JSONLineBuffer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

std::optional<nlohmann::json> JSONLineBuffer::parseObject(std::span<const std::uint8_t> line) {
    // Without exceptions a malformed line, bad UTF-8 or a number beyond a
    // double (which the library reports as out of range) all give a
    // discarded value; the catch keeps any other failure inside one line.
    try {
        nlohmann::json value = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
        if (value.is_object()) {
            return value;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

std::vector<nlohmann::json> JSONLineBuffer::append(std::span<const std::uint8_t> data) {
    std::vector<nlohmann::json> objects;
    // What was pending holds no line feed, so only the new bytes are searched:
    // a long line arriving in many chunks is not scanned again each time.
    const auto searched = static_cast<std::ptrdiff_t>(pending_.size());
    pending_.insert(pending_.end(), data.begin(), data.end());
    auto newline = std::find(pending_.begin() + searched, pending_.end(), std::uint8_t{'\n'});
    if (newline == pending_.end()) {
        if (pending_.size() > kMaximumLineBytes) {
            pending_.clear();
        }
        return objects;
    }
    auto start = pending_.begin();
    while (newline != pending_.end()) {
        const auto length = static_cast<std::size_t>(newline - start);
        if (length > 0 && length <= kMaximumLineBytes) {
            if (auto object = parseObject(std::span<const std::uint8_t>(&*start, length))) {
                objects.push_back(std::move(*object));
            }
        }
        start = newline + 1;
        newline = std::find(start, pending_.end(), std::uint8_t{'\n'});
    }
    pending_.erase(pending_.begin(), start);
    return objects;
}
