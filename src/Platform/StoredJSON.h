#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Far more levels than anything this program stores. Decoders recurse once
// per level, so deeper text is refused before it is parsed.
inline constexpr std::size_t kStoredJSONDepthLimit = 512;

// Whether the arrays and objects of a JSON text nest at most `limit` deep.
// Brackets inside strings do not count; text that is not JSON may pass and is
// then left to the parser to refuse.
bool jsonNestingWithin(std::string_view text, std::size_t limit = kStoredJSONDepthLimit);

// Why a value cannot be stored: a non-finite number or text that is not
// UTF-8, which JSON cannot carry (the encoder would throw), or nesting deeper
// than a load would accept (kStoredJSONDepthLimit, `value` being level
// 1). None when it can.
std::optional<std::string> jsonEncodingProblem(const nlohmann::json& value);
std::optional<std::string> jsonEncodingProblem(const nlohmann::ordered_json& value);

} // namespace platform
