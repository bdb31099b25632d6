#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/TavrinAnyView.h"
#include "Core/Modules/TavrinModuleID.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// What a hub tile may ask of whoever shows it. Both run on the main thread.
struct TavrinHubTileContext {
    // Opens the tile's own module page.
    std::function<void()> open;
    // Shows a short message to the user.
    std::function<void(const std::string&)> notify;
};

// Per module, the builders of its hub home tile, sidebar value and status
// line, so that the hub window draws them without knowing the modules'
// views. Builders run at every request; nothing is cached. Filled once at
// start-up, read on the main thread; no lock.
class TavrinHubTiles final : public SharedInstance<TavrinHubTiles> {
public:
    using TileBuilder = std::function<TavrinAnyView(const TavrinHubTileContext&)>;
    using ViewBuilder = std::function<TavrinAnyView()>;

    TavrinHubTiles() = default;
    TavrinHubTiles(const TavrinHubTiles&) = delete;
    TavrinHubTiles& operator=(const TavrinHubTiles&) = delete;

    // Each replaces an earlier builder of the same kind for the id.
    void registerTile(TavrinModuleID id, TileBuilder builder);
    void registerSidebarValue(TavrinModuleID id, ViewBuilder builder);
    void registerStatus(TavrinModuleID id, ViewBuilder builder);

    bool hasTile(TavrinModuleID id) const;
    // A freshly built tile; the empty view without a builder.
    TavrinAnyView tile(TavrinModuleID id, const TavrinHubTileContext& context) const;
    // Freshly built; none without a builder.
    std::optional<TavrinAnyView> sidebarValue(TavrinModuleID id) const;
    std::optional<TavrinAnyView> status(TavrinModuleID id) const;

private:
    std::map<TavrinModuleID, TileBuilder> builders_;
    std::map<TavrinModuleID, ViewBuilder> sidebarValues_;
    std::map<TavrinModuleID, ViewBuilder> statuses_;
};

// When a module's hub tile is live (drawn with a glow).
namespace TavrinHubLiveRule {

// How long the clipboard tile glows after a copy, in seconds.
inline constexpr double copyGlow = 1.6;

bool zodiz(bool isMusicPlaying, bool isFocusRunning);
bool focus(bool isRunning);
// Times in seconds on one clock; a copy dated after `now` (a clock set back) does not count.
bool clipboard(std::optional<double> lastCopy, double now);
bool monitor(bool hasAlert);
bool cleaner(bool isWorking);

} // namespace TavrinHubLiveRule
