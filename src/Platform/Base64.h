#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string base64Encode(std::span<const std::uint8_t> bytes);
// None when the text is not standard Base64 (padding optional, no line breaks).
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace platform
