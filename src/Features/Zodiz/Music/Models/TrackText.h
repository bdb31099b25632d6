#pragma once

#include <string>
#include <string_view>

// The text rules the track model and the snapshots share. Texts are UTF-8;
// bytes that are not valid UTF-8 are handled as bytes.
namespace TrackText {

// Canonically equivalent: equal once both are in normalization form C.
bool canonicallyEqual(std::string_view a, std::string_view b);
// Without white space and line breaks (Unicode White_Space) at either end.
std::string trimmed(std::string_view text);
// The full Unicode lower-case mapping, independent of any locale, in
// normalization form C.
std::string lowercased(std::string_view text);

} // namespace TrackText
