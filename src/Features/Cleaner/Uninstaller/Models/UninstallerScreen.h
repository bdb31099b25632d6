#pragma once

#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerRecords.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallPlan.h"
#include "Features/Cleaner/Uninstaller/Models/UninstallerSortOrder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The uninstaller screen's own state and the rules its view follows: which
// region shows, what a key or a tick box does, and every text it makes from
// the service's records. The view keeps one and draws what it says. Main
// thread only.
struct UninstallerScreen final {
    enum class Mode : std::uint8_t { apps, orphans };
    enum class Content : std::uint8_t { loading, orphans, apps };
    enum class Move : std::uint8_t { up, down };

    struct Message final {
        std::string text;
        bool isWarning = false;
        friend bool operator==(const Message&, const Message&) = default;
    };

    struct Confirmation final {
        std::string title;
        std::string button;
        std::string message;
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };

    Mode mode = Mode::apps;
    UninstallerSortOrder sortOrder = UninstallerSortOrder::size;
    std::string search;
    std::optional<std::string> selectedID;
    UninstallPlan::Action detailAction = UninstallPlan::Action::cleanCache;
    // Holding the application's own location means it stays (a reset).
    std::set<std::filesystem::path> excludedLeftovers;
    std::set<std::filesystem::path> excludedCaches;
    std::set<std::string> selectedOrphans;
    bool confirming = false;
    std::optional<Message> message;
    // Set while an action or an undo runs: the list and refresh wait.
    std::optional<std::string> progressText;

    // What a selection resets before the view drops the undo and measures.
    void select(std::optional<std::string> id);

    // The application of `apps` that `selectedID` names.
    std::optional<InstalledApp> selectedApp(const std::vector<UninstallableApp>& apps) const;
    std::int64_t selectedOrphanBytes(const std::vector<OrphanGroup>& orphans) const;
    // Ticks a group off when ticked, on otherwise.
    void toggleOrphan(const std::string& bundleIdentifier);

    static Content content(bool isLoading, bool hasApps, Mode mode);
    // The selection a move asks for: none when the key does nothing, a value
    // (perhaps none: the selection is cleared) when it selects.
    static std::optional<std::optional<std::string>> moveTarget(Move move,
                                                                const std::vector<std::string>& visible,
                                                                const std::optional<std::string>& selectedID);

    // The size a row shows in the order chosen.
    static std::int64_t rowBytes(UninstallerSortOrder order, const UninstallableApp& app);
    static std::string lastUsedText(std::optional<double> lastUsed, double now);
    static std::string orphansSegmentTitle(std::size_t groups);
    // The header's second line: the version, when there is one, and the
    // identifier, joined by a spaced middle dot.
    static std::string appSubtitle(const InstalledApp& app);
    // The distinct kind titles of a group, in plain text order, joined by a
    // spaced middle dot.
    static std::string orphanKinds(const OrphanGroup& group);
    // A path with home written "~", at a component boundary only.
    static std::string displayPath(const std::filesystem::path& path, const std::filesystem::path& home);

    // A row is ticked while none of its items is excluded; one with no
    // items counts as ticked.
    static bool isTicked(const std::vector<std::filesystem::path>& urls,
                         const std::set<std::filesystem::path>& excluded);
    // A press on a row's tick box: a ticked row leaves whole, any other
    // comes back whole.
    static void toggle(const std::vector<std::filesystem::path>& urls,
                       std::set<std::filesystem::path>& excluded);

    static Confirmation orphanConfirmation(std::size_t groups, std::int64_t bytes);
    // The plan's texts with the button of its action.
    static Confirmation planConfirmation(UninstallPlan::Action action, std::string title,
                                         std::string message);
    // A result as the message line shows it: the first failure as a
    // warning, else the summary, else the success text with the size moved.
    static Message messageFor(const UninstallResult& result, std::string_view successKey);
    static std::string runningWarning(UninstallPlan::Action action);
    static std::string cacheDetail(const std::vector<std::filesystem::path>& urls,
                                   const std::filesystem::path& home);
};
