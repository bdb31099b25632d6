#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/BrowserLabelSettler.h"
#include "Features/Zodiz/Music/Services/BrowserTabTitleCheck.h"
#include "Features/Zodiz/Music/Services/NowPlayingSnapshot.h"
#include "Platform/Clock.h"
#include "Platform/RunLoop.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stands between the now-playing source and the merge: a snapshot that does
// not change a browser track's label passes at once; a label change is held
// until it settles and is then judged against the browser's open tabs, so a
// label that flickers, or names something no tab shows while a video tab
// still bears out the label on screen, does not replace it.
//
// Main thread only; `apply` runs there. Delivery still under way when the
// gate goes away, is cancelled or gets a newer snapshot applies nothing.
class BrowserLabelGate final {
public:
    static constexpr double kRecheckSeconds = 1.5;

    using Apply = std::function<void(std::optional<NowPlayingSnapshot>)>;
    // Reads a browser's tabs; the answer (none when they cannot be read)
    // may come later, on the main loop.
    using TabReader = std::function<void(const std::optional<std::string>& bundleIdentifier,
                                         BrowserTabTitleCheck::TabsCompletion completion)>;

    BrowserLabelGate(platform::RunLoop& runLoop, const platform::Clock& clock);
    ~BrowserLabelGate();
    BrowserLabelGate(const BrowserLabelGate&) = delete;
    BrowserLabelGate& operator=(const BrowserLabelGate&) = delete;

    // None until the service sets it (to BrowserTabTitleCheck::readTabs on its runner).
    TabReader tabReader;
    double recheckSeconds = kRecheckSeconds;

    // Every snapshot of the source, with the track shown at that moment.
    void submit(std::optional<NowPlayingSnapshot> snapshot, const std::optional<TrackInfo>& shown,
                Apply apply);
    // Stops a delivery and ends the hold; the remembered labels stay.
    void cancel();

    const BrowserLabelSettler& settler() const { return settler_; }
    // Per browser, the last label shown from it.
    const std::map<std::string, TrackInfo>& lastLabels() const { return lastLabels_; }

private:
    void remember(const std::optional<TrackInfo>& shown);
    std::vector<TrackInfo> referenceLabels(const NowPlayingSnapshot& snapshot,
                                           const std::optional<TrackInfo>& shown) const;
    void deliver(NowPlayingSnapshot snapshot, std::optional<TrackInfo> shown, Apply apply, bool mayRecheck,
                 unsigned delivery);

    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    BrowserLabelSettler settler_;
    std::map<std::string, TrackInfo> lastLabels_;
    // Bumped by every submit and cancel: work of an older delivery stops at its next step.
    unsigned delivery_ = 0;
    platform::Timer timer_;
    std::shared_ptr<BrowserLabelGate*> self_;
};
