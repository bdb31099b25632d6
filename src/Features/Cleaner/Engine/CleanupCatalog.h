#pragma once

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/CleanupPlaces.h"
#include "Features/Cleaner/Engine/CleanupRule.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The cleaner's fixed knowledge: the 35 rules in their one order (it decides
// which rule claims a folder two rules see), and the name lists the targets
// and the scanner use. Every member is built once, on first use, and never
// changes; any thread may read them.
//
// A few rules name places of another system (its developer tools, two
// browsers, its per-user logs) that have no counterpart here. They stay, with
// their categories still listed as stages of a scan, and find nothing.
namespace CleanupCatalog {

// Rules 1 to 9: the developer tools' build products, previews, device
// support files, archives and simulators.
const std::vector<CleanupRule>& xcodeRules();
// Rules 10 to 22.
const std::vector<CleanupRule>& packageManagerRules();
// The 15 folders searched for project artifacts, in order.
const std::vector<CleanupPlace>& projectRoots();
// `xcodeRules`, `packageManagerRules`, then the project artifacts (23 rules).
const std::vector<CleanupRule>& developerRules();
// Rules 24 to 29.
const std::vector<CleanupRule>& browserRules();
// The 19 name prefixes the user caches rule passes over, in order.
const std::vector<std::string>& cachePrefixesToSkip();
// `browserRules`, then rules 30 to 35 (12 rules).
const std::vector<CleanupRule>& generalRules();
// `developerRules`, then `generalRules`: all 35.
const std::vector<CleanupRule>& rules();
// Cache folder names whose items are demoted to review: they hold what a
// user would miss (offline music, downloaded browsers, secrets).
const std::set<std::string>& cachesToReview();

// Every rule with developer mode; without, the rules whose category is for a
// general audience (by category, not by the list a rule came from), in
// catalog order.
std::vector<CleanupRule> activeRules(bool developerMode);

// Where sandboxed applications keep their own folders, one per application
// id; each has its caches in `<id>/cache`.
CleanupPlace sandboxedApps();
inline constexpr std::string_view sandboxedAppCacheFolder = "cache";
// The display name of an entry of a sandboxed app's caches: arguments the
// application id and the entry's name.
inline constexpr std::string_view sandboxedAppCacheNameKey = locKey("cleaner.item.sandboxedAppCache");

// What the Trash rule lists and measures as its one item: the `files` folder
// of the desktop's Trash, which holds what was trashed (its `info` records
// go with it when it is emptied).
CleanupPlace trashFolder();

// Whether the rule has no place at all on this desktop, whatever the user's
// folders are.
bool isInert(const CleanupRule& rule);

// The folders the rule looks in for this user, resolved, in the rule's
// order and without repeats; empty when it finds nothing here.
std::vector<std::filesystem::path> places(const CleanupRule& rule, const CleanupPlaces& userPlaces);

} // namespace CleanupCatalog
