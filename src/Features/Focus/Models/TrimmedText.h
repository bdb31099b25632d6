#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` without the Unicode white space and line breaks at either end, as
// task titles and block titles are stored. Text that is not valid UTF-8 is
// trimmed of ASCII white space only.
std::string trimmedText(std::string_view text);

// The longest task or block title kept, in characters: the fields that take
// one are one-line texts, and a field laid out on every resize must not be
// handed a pasted megabyte.
inline constexpr std::size_t kMaxTitleCharacters = 1000;

// `text` trimmed as above and cut after its first `kMaxTitleCharacters`
// characters (code points), then trimmed again at the cut.
std::string boundedTitle(std::string_view text);
