#pragma once

#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// JSON can carry nothing else, so every text bound for a stored file is
// checked with this before it is written.
bool isValidUtf8(std::string_view text);

} // namespace platform
