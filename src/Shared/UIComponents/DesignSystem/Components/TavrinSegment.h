#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One choice of a segmented control: the value it selects (also its identity
// within the row), the text shown verbatim, and optionally a system symbol
// before the text, a count after it and a tooltip.
template <class Value> struct TavrinSegment final {
    Value value;
    std::string title;
    std::optional<std::string> systemImage;
    std::optional<std::int64_t> count;
    std::optional<std::string> help;

    TavrinSegment(Value segmentValue, std::string segmentTitle,
                  std::optional<std::string> segmentSystemImage = {},
                  std::optional<std::int64_t> segmentCount = {}, std::optional<std::string> segmentHelp = {})
        : value(std::move(segmentValue)), title(std::move(segmentTitle)),
          systemImage(std::move(segmentSystemImage)), count(segmentCount), help(std::move(segmentHelp)) {}

    const Value& id() const { return value; }
};

namespace TavrinSegments {

// Segments for plain (label, value) options, in their order, with no symbol,
// count or tooltip.
template <class Value>
std::vector<TavrinSegment<Value>> fromOptions(const std::vector<std::pair<std::string, Value>>& options) {
    std::vector<TavrinSegment<Value>> segments;
    segments.reserve(options.size());
    for (const auto& [label, value] : options) {
        segments.emplace_back(value, label);
    }
    return segments;
}

// The segment that carries `selection`; none when no segment does, which
// draws the row with nothing chosen.
template <class Value>
std::optional<std::size_t> selectedIndex(const std::vector<TavrinSegment<Value>>& segments,
                                         const Value& selection) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].value == selection) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace TavrinSegments
