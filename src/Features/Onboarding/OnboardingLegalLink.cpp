/*
 * Takes a notice link apart by hand, narrowing the text to its bare host, which must then match a
 * document's raw value.
 */
#include "Features/Onboarding/OnboardingLegalLink.h"

#include <algorithm>

namespace OnboardingLegalLink {

namespace {

// Spaces and control characters never stand in a link; a text holding them
// is not one.
bool isLinkText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

} // namespace

std::optional<LegalDocument> document(std::string_view link) {
    if (!isLinkText(link)) {
        return std::nullopt;
    }
    const auto colon = link.find(':');
    if (colon == std::string_view::npos || link.substr(0, colon) != kScheme) {
        return std::nullopt;
    }
    std::string_view rest = link.substr(colon + 1);
    if (!rest.starts_with("//")) {
        // "tavrin-legal:Terms" has a path, not a host.
        return std::nullopt;
    }
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (const auto portColon = authority.rfind(':'); portColon != std::string_view::npos) {
        const std::string_view port = authority.substr(portColon + 1);
        // An empty port passes, so "Terms:" still names "Terms".
        if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        authority = authority.substr(0, portColon);
    }
    return LegalDocuments::fromRaw(authority);
}

} // namespace OnboardingLegalLink
