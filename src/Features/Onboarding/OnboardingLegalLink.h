#pragma once

#include "Shared/Models/LegalDocument.h"

#include <optional>
#include <string_view>

// The links of the welcome page's legal notice name a document as
// "tavrin-legal://<raw value>", e.g. "tavrin-legal://Terms".
namespace OnboardingLegalLink {

inline constexpr std::string_view kScheme = "tavrin-legal";

// The document a notice link opens, judged on the link exactly as written:
// the scheme must be "tavrin-legal" and the host one of "Terms", "Privacy"
// or "ThirdPartyNotices", both case-sensitive, the host as written
// (percent escapes are not decoded); user, port, path, query and fragment
// play no part. Anything else (another scheme, a web address, no host, a
// lower-case host, a text that is no link at all) opens nothing. Never parse
// the link as a URL object first: that lower-cases scheme and host.
std::optional<LegalDocument> document(std::string_view link);

} // namespace OnboardingLegalLink
