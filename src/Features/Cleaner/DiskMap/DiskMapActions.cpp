/*
 * Matches a path of the map against the catalog's safe rules and adds up the bytes those rules
 * cover. The path is standardized, each rule's place is resolved for the user, and the two are
 * compared as text to find the item a scan would offer. The first safe rule in catalog order that
 * yields an item decides; the policy and the exclusions can then veto it. The byte count walks the
 * tree from the top and stops at the first covered node of a branch, so nested entries are not
 * counted twice.
 */
#include "Features/Cleaner/DiskMap/DiskMapActions.h"

#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/CleanupExclusions.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Platform/Files.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

// None when the rule names no place or the place does not resolve. The path is standardized just
// as safeRule() does with its target, because the two are later compared as plain text.
std::optional<std::string> resolvedBase(const CleanupPlaces& places,
                                        const std::optional<CleanupPlace>& place) {
    if (!place) {
        return std::nullopt;
    }
    const auto path = places.resolve(*place);
    if (!path) {
        return std::nullopt;
    }
    return platform::files::standardized(*path).string();
}

// Strictly below: the base itself is not inside. The '/' test keeps "/h/ab" out of "/h/a", and the
// size test before it keeps the index in range.
bool isInside(std::string_view target, std::string_view base) {
    return target.size() > base.size() && target.starts_with(base) && target[base.size()] == '/';
}

// The pieces of `target` below `base`, empty ones left out.
std::vector<std::string_view> piecesBelow(std::string_view target, std::string_view base) {
    std::vector<std::string_view> pieces;
    // Callers check isInside() first; with a target no longer than its base, substr() would start
    // past the end and throw.
    std::string_view rest = target.substr(base.size() + 1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const auto piece = rest.substr(0, slash);
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        // After the last piece there is no slash, and npos + 1 would wrap to 0 and hand back the
        // same text forever.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return pieces;
}

bool childAccepted(std::string_view child, const CleanupTargets::ChildrenOf& target) {
    if (child.starts_with('.')) {
        return false;
    }
    if (std::any_of(target.skippingPrefixes.begin(), target.skippingPrefixes.end(),
                    [&](const std::string& prefix) { return child.starts_with(prefix); })) {
        return false;
    }
    // The whole name is looked up here, while the prefixes above match just its start.
    return !CleanupCatalog::cachesToReview().contains(std::string(child));
}

// The item the cleaner's scan would offer under `rule` that is or holds
// `target`: the rule's folder, or the child of its base; none when the rule
// does not cover `target`.
std::optional<std::string> coveringItem(const CleanupRule& rule, const std::string& target,
                                        const CleanupPlaces& places) {
    return std::visit(
        [&](const auto& what) -> std::optional<std::string> {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, CleanupTargets::Folder>) {
                const auto base = resolvedBase(places, what.place);
                if (base && (target == *base || isInside(target, *base))) {
                    return base;
                }
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, CleanupTargets::ChildrenOf>) {
                if (const auto base = resolvedBase(places, what.place); base && isInside(target, *base)) {
                    // With the base "/h/Caches", the target "/h/Caches/app/x" splits into "app"
                    // and "x", and the item is "/h/Caches/app". The base itself gives no item.
                    const auto pieces = piecesBelow(target, *base);
                    if (!pieces.empty() && childAccepted(pieces.front(), what)) {
                        return *base + "/" + std::string(pieces.front());
                    }
                }
                // A sandboxed application's caches: `<apps>/<id>/cache/<child>`.
                if (what.includesSandboxedAppCaches) {
                    if (const auto apps = resolvedBase(places, CleanupCatalog::sandboxedApps());
                        apps && isInside(target, *apps)) {
                        const auto pieces = piecesBelow(target, *apps);
                        // Two pieces would be the cache folder itself, which is not an item. The
                        // count is tested first because the pieces after it are read by index.
                        if (pieces.size() >= 3 && pieces[1] == CleanupCatalog::sandboxedAppCacheFolder &&
                            childAccepted(pieces[2], what)) {
                            return *apps + "/" + std::string(pieces[0]) + "/" + std::string(pieces[1]) + "/" +
                                   std::string(pieces[2]);
                        }
                    }
                }
                return std::nullopt;
            } else {
                return std::nullopt;
            }
        },
        rule.target);
}

} // namespace

namespace DiskMapActions {

const CleanupRule* safeRule(const std::string& path, const CleanupPlaces& places,
                            const CleanupSafetyPolicy* policy, const CleanupExclusions* exclusions) {
    const auto target = platform::files::standardized(path).string();
    for (const auto& rule : CleanupCatalog::rules()) {
        if (rule.risk != CleanupRisk::safe) {
            continue;
        }
        const auto item = coveringItem(rule, target, places);
        if (!item) {
            continue;
        }
        // The policy judges the target, the exclusions below judge the whole item. A refusal by
        // either ends the search, and later rules are not tried.
        if (policy != nullptr && !policy->allows(target)) {
            return nullptr;
        }
        // The scan offers no item that is, or holds, a folder the user
        // excluded: nothing inside it can be reviewed there.
        if (exclusions != nullptr && (exclusions->excludes(*item) || exclusions->holdsExcluded(*item))) {
            return nullptr;
        }
        return &rule;
    }
    return nullptr;
}

std::int64_t reviewableBytes(const DiskMapNode& node, const CleanupPlaces& places,
                             const CleanupSafetyPolicy* policy, const CleanupExclusions* exclusions) {
    if (const auto* rule = safeRule(node.path, places, policy, exclusions)) {
        // With a minimum of 100, a covered node of 100 bytes counts 100 and one of 99 counts 0;
        // the children are visited in neither case.
        return node.bytes >= rule->minimumBytes ? node.bytes : 0;
    }
    std::int64_t bytes = 0;
    // A null rule can also mean that this node was refused, so its children are still asked one by
    // one.
    for (const auto& child : node.children) {
        bytes += reviewableBytes(child, places, policy, exclusions);
    }
    return bytes;
}

} // namespace DiskMapActions
