#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Cuts the output of a running adapter stream into lines and reads each
// line as one JSON object. Lines that are empty, longer than the limit, not
// JSON (a number beyond what a double holds included) or not an object are
// skipped without a word; nothing here throws.
class JSONLineBuffer final {
public:
    static constexpr std::size_t kMaximumLineBytes = 33'554'432; // 32 MiB

    // Adds a chunk of output; the objects of the lines it completes, in order.
    // Bytes after the last line feed wait for the next chunk. Output that
    // grows past the limit without a line feed is dropped whole.
    std::vector<nlohmann::json> append(std::span<const std::uint8_t> data);

    std::size_t pendingBytes() const { return pending_.size(); }

    // One line read as a JSON object; none for anything else.
    static std::optional<nlohmann::json> parseObject(std::span<const std::uint8_t> line);

private:
    std::vector<std::uint8_t> pending_;
};
