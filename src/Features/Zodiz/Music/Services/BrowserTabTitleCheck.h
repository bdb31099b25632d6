#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/AppleScriptRunner.h"
#include "Features/Zodiz/Music/Services/NowPlayingSnapshot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One open tab of a browser, as the browser reports it.
struct BrowserTab final {
    std::string url;
    std::string title;
    friend bool operator==(const BrowserTab&, const BrowserTab&) = default;
};

// Judges a browser's now-playing label against the titles of its open tabs:
// can the new label be seen in any tab, and does a tab of the video site
// still show the label on screen. No state; every operation is a function.
//
// Linux browsers do not let another program read their tabs, so readTabs
// answers none without running anything, and the label gate then passes
// every snapshot on as it came. The judgement itself is kept whole, for the
// day a browser offers its tabs.
class BrowserTabTitleCheck final {
public:
    enum class Verdict : std::uint8_t { useSnapshot, keepShown };

    // The video site: its main domain, matched with any subdomain, and its short-link host.
    static constexpr std::string_view kVideoSiteDomain = "youtube.com";
    static constexpr std::string_view kVideoSiteShortHost = "youtu.be";

    using Tabs = std::vector<BrowserTab>;
    using TabsCompletion = std::function<void(std::optional<Tabs>)>;

    // The tabs of the browser `bundleIdentifier` names: none here, answered
    // on the runner's loop (never inside the call) without running anything.
    static void readTabs(const std::optional<std::string>& bundleIdentifier, AppleScriptRunner& runner,
                         TabsCompletion completion);

    // A tab whose address has a host that is the video site's domain (or
    // below it) or its short-link host.
    static bool isVideoSiteTab(const BrowserTab& tab);
    // `text` occurs in `title`, ignoring letter case and diacritics, with no locale.
    static bool contains(std::string_view title, std::string_view text);

    // The first label whose non-empty title a video-site tab shows; else the
    // first label; none for none.
    static std::optional<TrackInfo> reference(const std::vector<TrackInfo>& among, const Tabs& tabs);
    static Verdict verdict(const NowPlayingSnapshot& snapshot, const TrackInfo& shown, const Tabs& tabs);
    // The snapshot's timing under the shown label; none when the durations
    // tell two different tracks apart.
    static std::optional<NowPlayingSnapshot> keepingShownLabel(const NowPlayingSnapshot& snapshot,
                                                               const TrackInfo& shown);
};
