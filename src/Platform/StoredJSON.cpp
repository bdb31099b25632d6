/*
 * Checks JSON from two sides: one scan counts brackets in raw text without parsing it, and one
 * recursive walk inspects a built value and returns the first problem it meets. Both count the
 * outermost array or object as level 1, so they agree on which nesting is too deep. Neither keeps
 * state between calls.
 */
#include "Platform/StoredJSON.h"

#include "Platform/Files.h"
#include "Platform/Utf8.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Recurses once per level, so it stops at the bound rather than follow a
// value of any depth down the stack.
template <class Json> std::optional<std::string> encodingProblem(const Json& value, std::size_t level) {
    if (value.is_number_float() && !std::isfinite(value.template get<double>())) {
        return std::string("the value holds a non-finite number");
    }
    if (value.is_string() && !isValidUtf8(value.template get_ref<const std::string&>())) {
        return std::string("the value holds text that is not UTF-8");
    }
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (!isValidUtf8(key)) {
                return std::string("the value holds a key that is not UTF-8");
            }
        }
    }
    if (value.is_structured()) {
        // Only containers count: a number inside 512 nested arrays passes at level 513, while even
        // an empty array there is refused.
        if (level > kStoredJSONDepthLimit) {
            return "the value nests deeper than " + std::to_string(kStoredJSONDepthLimit) + " levels";
        }
        for (const auto& item : value) {
            if (auto problem = encodingProblem(item, level + 1)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool jsonNestingWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and expose its brackets to the count.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit) {
                return false;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket leaves the depth at 0; subtracting would wrap the unsigned
            // count.
            depth -= depth > 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<std::string> jsonEncodingProblem(const nlohmann::json& value) {
    return encodingProblem(value, 1);
}

std::optional<std::string> jsonEncodingProblem(const nlohmann::ordered_json& value) {
    return encodingProblem(value, 1);
}

} // namespace platform
