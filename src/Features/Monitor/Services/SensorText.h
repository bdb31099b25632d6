#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Small pieces the parsers of /proc and /sys share. Views into the text
// they are given; nothing is copied.
namespace sensortext {

std::vector<std::string_view> lines(std::string_view text);
// Split at runs of spaces and tabs; with `most`, stops after that many.
std::vector<std::string_view> fields(std::string_view text, std::size_t most = SIZE_MAX);
std::string_view trim(std::string_view text);
// A plain decimal unsigned number, whole text; none on anything else or overflow.
std::optional<std::uint64_t> toUnsigned(std::string_view text);
std::optional<long long> toSigned(std::string_view text);

} // namespace sensortext
