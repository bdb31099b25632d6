/*
 * Builds the cleanup rules from a few small factory functions and turns a rule's target into
 * folders to look in. The lists nest: the developer tool and package manager lists are copied into
 * the developer list, the browser list into the general one, and those two into the full catalog,
 * which is filtered by audience on request. Each list is a static inside its function, so a list
 * that calls another gets it fully built first. `isInert` and `places` both branch on the target's
 * type and have to stay in step when a target type is added.
 */
#include "Features/Cleaner/Engine/CleanupCatalog.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <type_traits>

namespace fs = std::filesystem;

namespace CleanupCatalog {

namespace {

using namespace CleanupTargets;
using Base = CleanupBase;

// A decimal million, 1,000,000 and not 1,048,576. Being 64-bit, it keeps products such as `5 *
// kMillion` in 64 bits too.
constexpr std::int64_t kMillion = 1'000'000;

// The display names of the rules' items, one text key each.
namespace key {
constexpr std::string_view xcodeDerivedData = locKey("cleaner.item.xcodeDerivedData");
constexpr std::string_view xcodePreviews = locKey("cleaner.item.xcodePreviews");
constexpr std::string_view simulatorCaches = locKey("cleaner.item.simulatorCaches");
constexpr std::string_view spmCache = locKey("cleaner.item.spmCache");
constexpr std::string_view homebrewCache = locKey("cleaner.item.homebrewCache");
constexpr std::string_view npmCache = locKey("cleaner.item.npmCache");
constexpr std::string_view yarnCache = locKey("cleaner.item.yarnCache");
constexpr std::string_view pnpmCache = locKey("cleaner.item.pnpmCache");
constexpr std::string_view pnpmStore = locKey("cleaner.item.pnpmStore");
constexpr std::string_view bunCache = locKey("cleaner.item.bunCache");
constexpr std::string_view pipCache = locKey("cleaner.item.pipCache");
constexpr std::string_view cocoapodsCache = locKey("cleaner.item.cocoapodsCache");
constexpr std::string_view cargoCache = locKey("cleaner.item.cargoCache");
constexpr std::string_view goBuildCache = locKey("cleaner.item.goBuildCache");
constexpr std::string_view goModCache = locKey("cleaner.item.goModCache");
constexpr std::string_view gradleCache = locKey("cleaner.item.gradleCache");
constexpr std::string_view safariCache = locKey("cleaner.item.safariCache");
constexpr std::string_view chromeCache = locKey("cleaner.item.chromeCache");
constexpr std::string_view braveCache = locKey("cleaner.item.braveCache");
constexpr std::string_view edgeCache = locKey("cleaner.item.edgeCache");
constexpr std::string_view firefoxCache = locKey("cleaner.item.firefoxCache");
constexpr std::string_view arcCache = locKey("cleaner.item.arcCache");
constexpr std::string_view trash = locKey("cleaner.item.trash");
} // namespace key

// The three judgements a rule makes about what it finds, passed as one value. Several rules fill
// it by position, as in `{CleanupRisk::caution, false, false}`; the two flags have the same type,
// so swapping them compiles without a word.
struct Grade {
    CleanupRisk risk;
    bool preselected;
    bool regenerable;
};

constexpr Grade kSafe{CleanupRisk::safe, true, true};
// Can be made again, yet starts unselected: the user has to choose it. It differs from `kSafe` in
// the risk and in `preselected`, not in `regenerable`.
constexpr Grade kReviewRegenerable{CleanupRisk::review, false, true};

// The one place where a `CleanupRule` is put together, so a new field needs filling only here.
// Without a `nameKey` the rule carries no display name, as with rules whose target is a folder's
// children or a set of files.
CleanupRule makeRule(std::string id, CleanerCategory category, CleanupTarget target, Grade grade,
                     std::vector<std::string> appBundleIDs, std::optional<std::string_view> nameKey,
                     std::int64_t minimumBytes) {
    // Designated initializers must follow the order in which `CleanupRule` declares its members;
    // reordering either side alone does not compile. The name is copied into a string explicitly,
    // because a `string_view` does not turn into one by itself.
    return CleanupRule{
        .id = std::move(id),
        .category = category,
        .target = std::move(target),
        .risk = grade.risk,
        .preselected = grade.preselected,
        .regenerable = grade.regenerable,
        .appBundleIDs = std::move(appBundleIDs),
        .nameKey = nameKey ? std::optional<std::string>(std::string(*nameKey)) : std::nullopt,
        .minimumBytes = minimumBytes,
    };
}

// With no path it means the base folder itself, so `at(Base::downloads)` is the downloads folder
// and `at(Base::home, "src")` a folder under home. Nothing is looked up here; `places` resolves it
// for a given user.
CleanupPlace at(Base base, std::string path = {}) {
    return CleanupPlace{base, std::move(path)};
}

// A package manager's cache: safe to drop, it downloads again.
CleanupRule packageCache(std::string id, std::optional<CleanupPlace> place, std::string_view nameKey,
                         Grade grade = kSafe) {
    // A missing place still makes a complete rule, which keeps its position in the catalog;
    // `isInert` then reports true for it.
    return makeRule(std::move(id), CleanerCategory::packageCaches, Folder{std::move(place)}, grade, {},
                    nameKey, kMillion);
}

CleanupRule browserCache(std::string id, std::optional<CleanupPlace> place, std::string appID,
                         std::string_view nameKey) {
    // The single application id becomes a list of one. The grade is fixed, so a browser cache that
    // needs a review cannot come through here.
    return makeRule(std::move(id), CleanerCategory::browserCache, Folder{std::move(place)}, kSafe,
                    {std::move(appID)}, nameKey, kMillion);
}

// The other system's device support folders, one per device family.
CleanupRule deviceSupport(std::string id) {
    // No place and no sandboxed app caches: with both sources missing, `places` returns nothing
    // for these rules. They differ from one another only in their id.
    return makeRule(std::move(id), CleanerCategory::xcodeDeviceSupport, ChildrenOf{std::nullopt, {}, false},
                    kReviewRegenerable, {}, std::nullopt, kMillion);
}

} // namespace

// A default `Folder{}` holds no place, so `isInert` is true for it and `places` skips it. The
// archives and the simulators are graded as not regenerable, unlike the build products, and are
// therefore never preselected here.
const std::vector<CleanupRule>& xcodeRules() {
    // The other system's developer tools keep all of this; none of it exists here.
    static const std::vector<CleanupRule> list{
        makeRule("xcode.derivedData", CleanerCategory::xcodeDerivedData, Folder{}, kSafe,
                 {"com.apple.dt.Xcode"}, key::xcodeDerivedData, kMillion),
        makeRule("xcode.previews", CleanerCategory::xcodeCaches, Folder{}, kSafe, {"com.apple.dt.Xcode"},
                 key::xcodePreviews, kMillion),
        makeRule("simulator.caches", CleanerCategory::xcodeCaches, Folder{}, kSafe,
                 {"com.apple.iphonesimulator"}, key::simulatorCaches, kMillion),
        deviceSupport("xcode.deviceSupport.ios"),
        deviceSupport("xcode.deviceSupport.watchos"),
        deviceSupport("xcode.deviceSupport.tvos"),
        deviceSupport("xcode.deviceSupport.visionos"),
        makeRule("xcode.archives", CleanerCategory::xcodeArchives, ChildrenOf{},
                 {CleanupRisk::caution, false, false}, {}, std::nullopt, kMillion),
        makeRule("simulators.unavailable", CleanerCategory::simulators, UnavailableSimulators{},
                 {CleanupRisk::caution, false, false}, {"com.apple.iphonesimulator"}, std::nullopt, 0),
    };
    return list;
}

const std::vector<CleanupRule>& packageManagerRules() {
    // Paths name the narrowest folder that holds only downloads where the tool mixes them with
    // other things: `.cargo/registry/cache` leaves the rest of `.cargo` out of reach, and
    // `.npm/_cacache` the rest of `.npm`. Shortening such a path would widen what the rule offers
    // for removal.
    static const std::vector<CleanupRule> list{
        packageCache("package.spm", at(Base::cacheHome, "org.swift.swiftpm"), key::spmCache),
        packageCache("package.homebrew", at(Base::cacheHome, "Homebrew"), key::homebrewCache),
        packageCache("package.npm", at(Base::home, ".npm/_cacache"), key::npmCache),
        packageCache("package.yarn", at(Base::cacheHome, "yarn"), key::yarnCache),
        packageCache("package.pnpm", at(Base::cacheHome, "pnpm"), key::pnpmCache),
        // pnpm keeps its content-addressed store with the user's data, where
        // every project links into it: a review, not a cache to sweep.
        packageCache("package.pnpm.store", at(Base::dataHome, "pnpm/store"), key::pnpmStore,
                     kReviewRegenerable),
        packageCache("package.bun", at(Base::home, ".bun/install/cache"), key::bunCache),
        packageCache("package.pip", at(Base::cacheHome, "pip"), key::pipCache),
        // That package manager belongs to the other system's developer tools.
        packageCache("package.cocoapods", std::nullopt, key::cocoapodsCache),
        packageCache("package.cargo", at(Base::home, ".cargo/registry/cache"), key::cargoCache),
        packageCache("package.go.build", at(Base::cacheHome, "go-build"), key::goBuildCache),
        packageCache("package.go.modules", at(Base::home, "go/pkg/mod/cache/download"), key::goModCache),
        packageCache("package.gradle", at(Base::home, ".gradle/caches"), key::gradleCache,
                     kReviewRegenerable),
    };
    return list;
}

// Names that differ only in case, such as `Code` and `code`, are separate entries because they can
// be two folders on a case-sensitive file system. If two entries resolve to the same path,
// `places` keeps the first.
const std::vector<CleanupPlace>& projectRoots() {
    static const std::vector<CleanupPlace> list{
        at(Base::documents),         at(Base::home, "Developer"), at(Base::home, "Projects"),
        at(Base::desktop),           at(Base::home, "Code"),      at(Base::home, "code"),
        at(Base::home, "dev"),       at(Base::home, "Dev"),       at(Base::home, "src"),
        at(Base::home, "repos"),     at(Base::home, "Repos"),     at(Base::home, "workspace"),
        at(Base::home, "Workspace"), at(Base::home, "GitHub"),    at(Base::home, "git"),
    };
    return list;
}

const std::vector<CleanupRule>& developerRules() {
    static const std::vector<CleanupRule> list = [] {
        // A copy, so that appending leaves the list `xcodeRules` hands out untouched.
        std::vector<CleanupRule> all = xcodeRules();
        all.insert(all.end(), packageManagerRules().begin(), packageManagerRules().end());
        // The floor is 5,000,000 bytes, five times that of the cache rules. The roots are copied
        // into the target, so the rule does not depend on the other list afterwards.
        all.push_back(makeRule("project.artifacts", CleanerCategory::projectArtifacts,
                               ProjectArtifacts{projectRoots()}, kReviewRegenerable, {}, std::nullopt,
                               5 * kMillion));
        return all;
    }();
    return list;
}

// Two entries have no place and are inert; the others point at a folder under the user's cache
// home. Those folders are also children of the folder `user.caches` looks in, which is why
// `generalRules` starts with this list.
const std::vector<CleanupRule>& browserRules() {
    static const std::vector<CleanupRule> list{
        // No such browser runs here.
        browserCache("browser.safari", std::nullopt, "com.apple.Safari", key::safariCache),
        browserCache("browser.chrome", at(Base::cacheHome, "google-chrome"), "com.google.Chrome",
                     key::chromeCache),
        browserCache("browser.brave", at(Base::cacheHome, "BraveSoftware/Brave-Browser"), "com.brave.Browser",
                     key::braveCache),
        browserCache("browser.edge", at(Base::cacheHome, "microsoft-edge"), "com.microsoft.edgemac",
                     key::edgeCache),
        browserCache("browser.firefox", at(Base::cacheHome, "mozilla/firefox"), "org.mozilla.firefox",
                     key::firefoxCache),
        browserCache("browser.arc", std::nullopt, "company.thebrowser.Browser", key::arcCache),
    };
    return list;
}

// A trailing dot confines a prefix to one family of ids: `com.apple.` begins `com.apple.Safari`
// but not `com.applet`. Entries without the dot, such as `Apple`, begin longer words as well.
const std::vector<std::string>& cachePrefixesToSkip() {
    // The other system's own services, then this program's caches (the
    // lower-case folder it keeps is passed over by its path, not by name).
    static const std::vector<std::string> list{
        "com.apple.",    "Apple",       "AAProfilePicture", "AMSDataMigratorTool",
        "Animoji",       "CloudKit",    "EnergyKit",        "FamilyCircle",
        "familycircled", "GameKit",     "GameStoreKit",     "GeoServices",
        "PassKit",       "SiriTTS",     "askpermissiond",   "icloudmailagent",
        "mbuseragent",   "com.tavrin.", "Tavrin",
    };
    return list;
}

const std::vector<CleanupRule>& generalRules() {
    static const std::vector<CleanupRule> list = [] {
        std::vector<CleanupRule> all = browserRules();
        // Looks among the children of the cache home, where `google-chrome` and `pip` also lie, so
        // it has to stay behind the rules that name such folders. The final `true` adds the
        // sandboxed applications' folder as a second place.
        all.push_back(makeRule("user.caches", CleanerCategory::userCaches,
                               ChildrenOf{at(Base::cacheHome), cachePrefixesToSkip(), true}, kSafe, {},
                               std::nullopt, kMillion));
        // Programs here write their logs to the journal or into their own
        // state, beside history that is not theirs to lose: there is no
        // per-user folder of logs alone to offer.
        all.push_back(makeRule("user.logs", CleanerCategory::userLogs,
                               ChildrenOf{std::nullopt, {"com.apple.", "DiagnosticReports"}, false}, kSafe,
                               {}, std::nullopt, kMillion));
        // Preselected although not regenerable, the only rule with that pairing. The minimum of 0
        // sets no size floor.
        all.push_back(makeRule("downloads.incomplete", CleanerCategory::incompleteDownloads,
                               Files{at(Base::downloads), {"download", "crdownload", "part", "partial"}, 1},
                               {CleanupRisk::safe, true, false}, {}, std::nullopt, 0));
        // Searches the same folder as the rule above, but the extensions do not overlap, so one
        // file name cannot match both.
        all.push_back(makeRule("downloads.diskImages", CleanerCategory::diskImages,
                               Files{at(Base::downloads), {"dmg", "iso"}, 0},
                               {CleanupRisk::review, false, false}, {}, std::nullopt, 0));
        // Downloads is searched here too. A large `.iso` there fits this rule and
        // `downloads.diskImages`, and the catalog order settles which one claims it; moving this
        // rule up would change that.
        all.push_back(makeRule(
            "large.files", CleanerCategory::largeFiles,
            LargeFiles{{at(Base::downloads), at(Base::documents), at(Base::movies), at(Base::desktop)}},
            {CleanupRisk::review, false, false}, {}, std::nullopt, 0));
        all.push_back(makeRule("trash", CleanerCategory::systemTrash, Trash{},
                               {CleanupRisk::caution, false, false}, {}, key::trash, kMillion));
        return all;
    }();
    return list;
}

const std::vector<CleanupRule>& rules() {
    static const std::vector<CleanupRule> list = [] {
        std::vector<CleanupRule> all = developerRules();
        // Both iterators come from the same static list, since `generalRules` returns a reference;
        // returned by value, they would belong to two different vectors.
        all.insert(all.end(), generalRules().begin(), generalRules().end());
        return all;
    }();
    return list;
}

// Holds whole names, not prefixes: `ms-playwright` does not stand for `ms-playwright-go`, so both
// are listed.
const std::set<std::string>& cachesToReview() {
    // "spotify" is the streaming player's cache here, offline songs included.
    static const std::set<std::string> names{"com.spotify.client", "spotify", "ms-playwright",
                                             "ms-playwright-go", "docker-secrets-engine"};
    return names;
}

// Returns copies, so a caller may change its list without touching the catalog.
std::vector<CleanupRule> activeRules(bool developerMode) {
    if (developerMode) {
        return rules();
    }
    std::vector<CleanupRule> active;
    for (const auto& rule : rules()) {
        if (CleanerCategories::audience(rule.category) == CleanupAudience::general) {
            active.push_back(rule);
        }
    }
    return active;
}

CleanupPlace sandboxedApps() {
    return at(Base::home, ".var/app");
}

CleanupPlace trashFolder() {
    return at(Base::dataHome, "Trash/files");
}

// Judges from the rule alone. A rule that is not inert can still get an empty list from `places`,
// when none of its places resolves for the user.
bool isInert(const CleanupRule& rule) {
    return std::visit(
        [](const auto& target) {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, Folder>) {
                return !target.place.has_value();
            } else if constexpr (std::is_same_v<T, ChildrenOf>) {
                // Either source is enough to keep the rule alive: `user.caches` has both,
                // `user.logs` neither.
                return !target.place && !target.includesSandboxedAppCaches;
            } else if constexpr (std::is_same_v<T, Files>) {
                return !target.in.has_value();
            } else if constexpr (std::is_same_v<T, LargeFiles> || std::is_same_v<T, ProjectArtifacts>) {
                return target.roots.empty();
            } else if constexpr (std::is_same_v<T, UnavailableSimulators>) {
                return true;
            } else {
                // Reached by `Trash`, whose folder is fixed. A target type added without its own
                // branch would land here too and count as not inert.
                return false;
            }
        },
        rule.target);
}

// Works in two steps: the target's type decides which places are wanted, then each is resolved and
// repeats are dropped. `UnavailableSimulators` matches no branch, so nothing is wanted and the
// result is empty.
std::vector<fs::path> places(const CleanupRule& rule, const CleanupPlaces& userPlaces) {
    std::vector<std::optional<CleanupPlace>> wanted;
    std::visit(
        [&](const auto& target) {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, Folder>) {
                wanted.push_back(target.place);
            } else if constexpr (std::is_same_v<T, ChildrenOf>) {
                wanted.push_back(target.place);
                if (target.includesSandboxedAppCaches) {
                    wanted.push_back(sandboxedApps());
                }
            } else if constexpr (std::is_same_v<T, Files>) {
                wanted.push_back(target.in);
            } else if constexpr (std::is_same_v<T, LargeFiles> || std::is_same_v<T, ProjectArtifacts>) {
                wanted.assign(target.roots.begin(), target.roots.end());
            } else if constexpr (std::is_same_v<T, Trash>) {
                wanted.push_back(trashFolder());
            }
        },
        rule.target);

    std::vector<fs::path> found;
    for (const auto& place : wanted) {
        if (!place) {
            continue;
        }
        // The check for a path comes first because the search dereferences it. Paths are compared
        // as text, not as files on disk. If the user's documents folder were `~/Projects`, that
        // path would appear once, in the earlier position.
        if (auto path = userPlaces.resolve(*place);
            path && std::find(found.begin(), found.end(), *path) == found.end()) {
            found.push_back(std::move(*path));
        }
    }
    return found;
}

} // namespace CleanupCatalog
