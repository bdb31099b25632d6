#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

// Rules on application identifiers; pure, any thread.
namespace AppIdentity {
// This program's own identifier, never listed, offered or touched.
inline constexpr std::string_view kOwnIdentifier = "com.tavrin.zodiz";

bool looksLikeBundleIdentifier(std::string_view text);
// `ownIdentifier` is this program's (kOwnIdentifier) where the caller has it.
bool isProtected(std::string_view identifier, const std::optional<std::string>& ownIdentifier);
bool isGroupIdentifier(std::string_view identifier);
std::string vendor(std::string_view identifier);
std::string vendorName(std::string_view identifier);
// Vendor names of components many applications share: never orphans.
const std::set<std::string, std::less<>>& sharedComponentVendors();
} // namespace AppIdentity
