#pragma once

#include "Platform/Linux/Mpris/MprisValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::mpris {

// Longest text the adapter prints, in characters (code points).
inline constexpr std::size_t kMaxTextCharacters = 1024;

// A count of microseconds: any integer or double that is finite, not
// negative and fits a signed 64-bit integer (fractions are cut off). Anything
// else, booleans included, is none, so no huge or negative time leaves the
// adapter.
std::optional<std::int64_t> microsFrom(const MprisValue& value);

// A playback rate: any number that is finite and not negative.
std::optional<double> rateFrom(const MprisValue& value);

// A text value, cut to `kMaxTextCharacters`; none for any other type.
std::optional<std::string> textFrom(const MprisValue& value);

// A list of texts (or one text) joined with ", ", empty entries skipped; none
// when nothing is left. Players disagree on one artist versus a list.
std::optional<std::string> joinedTextsFrom(const MprisValue& value);

// `text` cut after `maxCharacters` characters, never inside a UTF-8 sequence.
std::string cutText(std::string_view text, std::size_t maxCharacters = kMaxTextCharacters);

} // namespace platform::mpris
