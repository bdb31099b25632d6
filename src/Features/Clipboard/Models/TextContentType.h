#pragma once

#include <array>
#include <optional>
#include <string_view>

// The five kinds of a copied text. The raw values are stored in
// "clipboard_history.json" and never change.
enum class TextContentType { url, hexColor, email, codeOrScript, plain };

namespace TextContentTypes {

inline constexpr std::array<TextContentType, 5> allCases = {
    TextContentType::url, TextContentType::hexColor, TextContentType::email, TextContentType::codeOrScript,
    TextContentType::plain};

// The case name ("url", "hexColor").
std::string_view rawValue(TextContentType type);
// Exact, case-sensitive; none for any other text.
std::optional<TextContentType> fromRaw(std::string_view raw);
// The symbol of the kind's tile ("link", "paintpalette.fill").
std::string_view systemIcon(TextContentType type);

} // namespace TextContentTypes
