#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {

// Why a value cannot be stored: a non-finite number or text that is not
// UTF-8, which JSON cannot carry (the encoder would throw), or nesting deeper
// than a load would accept (files::kStoredJSONDepthLimit, `value` being level
// 1). None when it can.
std::optional<std::string> jsonEncodingProblem(const nlohmann::json& value);

} // namespace platform
