#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Bundle;
}

// The three legal documents the application ships as plain text. Persisted
// nowhere, but the raw value names the file, so it never changes.
enum class LegalDocument { terms, privacy, thirdPartyNotices };

// "Terms", "Privacy", "ThirdPartyNotices": also the file name without ".txt".
std::string_view rawValue(LegalDocument document);
// The identity views list documents by: the raw value.
std::string_view id(LegalDocument document);
// The localization key of the document's title.
std::string_view titleKey(LegalDocument document);

namespace LegalDocuments {

inline constexpr auto kRawValues = platform::rawValues<LegalDocument>({
    {LegalDocument::terms, "Terms"},
    {LegalDocument::privacy, "Privacy"},
    {LegalDocument::thirdPartyNotices, "ThirdPartyNotices"},
});

// Exact, case-sensitive match of the three raw values.
std::optional<LegalDocument> fromRaw(std::string_view raw);
inline constexpr std::array<LegalDocument, 3> allCases = kRawValues.allCases();

// One displayable piece of a document. A paragraph's text keeps its source
// lines joined with "\n". Blocks have no identity of their own: views list
// them by position.
struct Block final {
    enum class Kind { heading, paragraph };
    Kind kind = Kind::paragraph;
    std::string text;

    static Block heading(std::string text) { return {Kind::heading, std::move(text)}; }
    static Block paragraph(std::string text) { return {Kind::paragraph, std::move(text)}; }
    friend bool operator==(const Block&, const Block&) = default;
};

// The document's whole text for "es" or "en", read from the bundle: the
// terms and the privacy policy from that language's localization (falling
// back only to the unlocalized copy, never to another language), the notices
// from the bundle itself whatever the language. None when the file is
// missing, unreadable, oversized or not valid UTF-8. Any thread.
std::optional<std::string> text(LegalDocument document, std::string_view language,
                                const platform::Bundle& bundle);

// The headings and paragraphs of a text in document order. Pure.
std::vector<Block> blocks(std::string_view text);

} // namespace LegalDocuments
