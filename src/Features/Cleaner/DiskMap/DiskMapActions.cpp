#include "Features/Cleaner/DiskMap/DiskMapActions.h"

#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Platform/Files.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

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

bool isInside(std::string_view target, std::string_view base) {
    return target.size() > base.size() && target.starts_with(base) && target[base.size()] == '/';
}

// The pieces of `target` below `base`, empty ones left out.
std::vector<std::string_view> piecesBelow(std::string_view target, std::string_view base) {
    std::vector<std::string_view> pieces;
    std::string_view rest = target.substr(base.size() + 1);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const auto piece = rest.substr(0, slash);
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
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
    return !CleanupCatalog::cachesToReview().contains(std::string(child));
}

bool matches(const CleanupRule& rule, const std::string& target, const CleanupPlaces& places) {
    return std::visit(
        [&](const auto& what) {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, CleanupTargets::Folder>) {
                const auto base = resolvedBase(places, what.place);
                return base && (target == *base || isInside(target, *base));
            } else if constexpr (std::is_same_v<T, CleanupTargets::ChildrenOf>) {
                if (const auto base = resolvedBase(places, what.place); base && isInside(target, *base)) {
                    const auto pieces = piecesBelow(target, *base);
                    if (!pieces.empty() && childAccepted(pieces.front(), what)) {
                        return true;
                    }
                }
                // A sandboxed application's caches: `<apps>/<id>/cache/<child>`.
                if (what.includesSandboxedAppCaches) {
                    if (const auto apps = resolvedBase(places, CleanupCatalog::sandboxedApps());
                        apps && isInside(target, *apps)) {
                        const auto pieces = piecesBelow(target, *apps);
                        return pieces.size() >= 3 && pieces[1] == CleanupCatalog::sandboxedAppCacheFolder &&
                               childAccepted(pieces[2], what);
                    }
                }
                return false;
            } else {
                return false;
            }
        },
        rule.target);
}

} // namespace

namespace DiskMapActions {

const CleanupRule* safeRule(const std::string& path, const CleanupPlaces& places,
                            const CleanupSafetyPolicy* policy) {
    const auto target = platform::files::standardized(path).string();
    for (const auto& rule : CleanupCatalog::rules()) {
        if (rule.risk != CleanupRisk::safe || !matches(rule, target, places)) {
            continue;
        }
        if (policy != nullptr && !policy->allows(target)) {
            return nullptr;
        }
        return &rule;
    }
    return nullptr;
}

std::int64_t reviewableBytes(const DiskMapNode& node, const CleanupPlaces& places,
                             const CleanupSafetyPolicy* policy) {
    if (const auto* rule = safeRule(node.path, places, policy)) {
        return node.bytes >= rule->minimumBytes ? node.bytes : 0;
    }
    std::int64_t bytes = 0;
    for (const auto& child : node.children) {
        bytes += reviewableBytes(child, places, policy);
    }
    return bytes;
}

} // namespace DiskMapActions
