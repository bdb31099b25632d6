/*
 * Replaces services with in-memory objects that a test can steer and inspect. Calls from the code
 * under test are noted in public counters and lists or change the published values at once, and
 * extra methods let the test move the state along by hand. Where a fake has a forward_ set, its
 * constructor subscribes to some of its published values and relays their changes as the single
 * signal behind objectWillChange(). Time plays a part only in the hover detector, whose slider
 * releases wait on the run loop it is given.
 */
#pragma once

#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Features/Clipboard/Services/ClipboardMonitorServiceProtocol.h"
#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/DragDetectorServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/FileShelfServiceProtocol.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Fakes of the notch's later services, each with the controls a test needs.
// Like the real services, each sends its change signal before any of its
// published values changes.
namespace tavrin::testing {

// The bundle identifier appears both in the app type and in the track's own field; keep the two
// equal when changing either.
inline TrackInfo sampleTrack(std::string title = "Canción", std::string artist = "Artista") {
    TrackInfo track;
    track.title = std::move(title);
    track.artist = std::move(artist);
    track.appType = {MusicAppType::Kind::systemApp, "Reproductor", "org.example.player"};
    track.bundleIdentifier = "org.example.player";
    return track;
}

// Starts from sampleTrack(), so the artist keeps its default, then replaces both fields that tell
// where the track comes from.
inline TrackInfo spotifyTrack(std::string title = "Canción") {
    TrackInfo track = sampleTrack(std::move(title));
    track.appType = {MusicAppType::Kind::spotify, {}, {}};
    track.bundleIdentifier = TrackInfo::kSpotifyBundleIdentifier;
    return track;
}

// The snapshot source is a private base: other code cannot convert the fake to it and has to go
// through source(), as it would with a separate object.
class FakeAudioMediaService final : public AudioMediaServiceProtocol, private MediaRemoteSourceProtocol {
public:
    FakeAudioMediaService() {
        // The lambdas capture this, so the fake has to stay at one address while the subscriptions
        // live.
        forward_.add(track_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
        forward_.add(playing_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
        forward_.add(player_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
    }

    platform::Published<std::optional<TrackInfo>>& currentTrack() override { return track_; }
    platform::Published<bool>& isPlaying() override { return playing_; }
    platform::Published<std::optional<std::string>>& activeBundleIdentifier() override { return player_; }
    platform::Published<double>& currentTime() override { return time_; }
    platform::Published<std::optional<ArtworkColors>>& artworkColors() override { return colors_; }
    platform::Published<std::optional<std::string>>& activeAppName() override { return appName_; }
    platform::Published<bool>& isShuffled() override { return shuffled_; }
    platform::Published<bool>& isRepeating() override { return repeating_; }
    bool isTimelineActive() const override { return false; }
    PlaybackClock& clock() override { return playbackClock_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    void togglePlayPause() override {
        // Flips the flag whether or not a track is loaded; play() is the one that ties playing to
        // having a track.
        ++playPauseToggles;
        playing_.set(!playing_.get());
    }
    void nextTrack() override { ++nextTracks; }
    void previousTrack() override { ++previousTracks; }
    // Publishes the position at once and without clamping: seek(-3) is recorded and published as
    // -3.
    void seek(double seconds) override {
        seeks.push_back(seconds);
        time_.set(seconds);
    }
    // Shares its counter with requestSnapshot(), so a test sees one total whichever way the
    // refresh was asked for.
    void refreshCurrentTrack() override { ++snapshotRequests; }
    void openActiveMusicApp() override {}
    void activateSourceApp() override { ++sourceActivations; }
    void toggleShuffle() override { shuffled_.set(!shuffled_.get()); }
    void toggleRepeat() override { repeating_.set(!repeating_.get()); }
    void timelineDidAppear() override { ++visibleTimelines; }
    // Stops at zero, so a disappearance without an appearance leaves no debt: disappear then
    // appear gives 1, and two appearances with one disappearance also give 1.
    void timelineDidDisappear() override { visibleTimelines = std::max(visibleTimelines - 1, 0); }
    // Records the request even for an identifier that installedApplications lacks; only
    // canOpenApplication() consults that set.
    void openApplication(const std::string& bundleIdentifier) override {
        openedApplications.push_back(bundleIdentifier);
    }
    bool canOpenApplication(const std::string& bundleIdentifier) const override {
        return installedApplications.contains(bundleIdentifier);
    }
    void performAudioDucking(double, double) override {}
    void restoreDuckedVolume() override {}
    void restoreDuckedVolumeImmediately() override {}
    void refreshSpotifyPlaybackModes() override { ++spotifyRefreshes; }
    MediaRemoteSourceProtocol& source() override { return *this; }
    // Answers the same icon for any track, and null until a test sets appIcon.
    std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo&) const override {
        return appIcon;
    }

    // Loads a track as paused or playing, or clears it.
    void play(std::optional<TrackInfo> track, bool playing = true) {
        // Read before the next line moves the track away. Observers see the player change first,
        // then the track, then the playing flag.
        player_.set(track ? track->bundleIdentifier : std::nullopt);
        track_.set(std::move(track));
        // Asks the stored track, since the argument has been moved from. play(std::nullopt)
        // therefore publishes false although `playing` defaults to true.
        playing_.set(playing && track_.get().has_value());
    }

    int spotifyRefreshes = 0;
    int snapshotRequests = 0;
    int playPauseToggles = 0;
    int nextTracks = 0;
    int previousTracks = 0;
    int sourceActivations = 0;
    int visibleTimelines = 0;
    std::vector<double> seeks;
    std::vector<std::string> openedApplications;
    // Installed here: both players the empty music page names.
    std::set<std::string> installedApplications{"com.spotify.client", "com.apple.Music"};
    std::shared_ptr<const platform::RGBAImage> appIcon;

private:
    // Reached through the reference that source() hands out.
    void requestSnapshot() override { ++snapshotRequests; }

    platform::Published<std::optional<TrackInfo>> track_;
    platform::Published<bool> playing_{false};
    platform::Published<std::optional<std::string>> player_;
    platform::Published<double> time_{0.0};
    platform::Published<std::optional<ArtworkColors>> colors_;
    platform::Published<std::optional<std::string>> appName_;
    platform::Published<bool> shuffled_{false};
    platform::Published<bool> repeating_{false};
    // Must stay above playbackClock_: members are initialised in the order they are declared, and
    // that one reads now() from this clock.
    platform::testing::FakeClock wallClock_;
    PlaybackClock playbackClock_{wallClock_, 0, 0, wallClock_.now()};
    platform::Subject<platform::Signal> willChange_;
    // Declared last so that it is destroyed first, while the signal its callbacks send to still
    // exists.
    platform::SubscriptionSet forward_;
};

// Holds the slider flag like the real detector: each release is its own
// timer on the loop, owned by the fake, so it outlives whatever asked.
class FakeHoverDetector final : public HoverDetectorServiceProtocol {
public:
    // The loop is kept by reference and must outlive the fake.
    explicit FakeHoverDetector(platform::RunLoop& loop) : loop_(loop) {}

    platform::Published<bool>& isHovered() override { return hovered_; }
    platform::Published<bool>& isDraggingSlider() override { return dragging_; }
    void releaseDraggingSlider(double seconds) override {
        // A new release cancels none before it. With releases asked at time 0 for 0.1 and 0.5
        // seconds, a drag begun at 0.3 is ended by the second one.
        releases_.push_back(platform::Timer::after(loop_, seconds, [this] { dragging_.set(false); }));
    }
    void startMonitoring() override {}
    void stopMonitoring() override {}

private:
    platform::RunLoop& loop_;
    platform::Published<bool> hovered_{false};
    platform::Published<bool> dragging_{false};
    // Declared after dragging_, so the timers, whose callbacks write to that flag, are destroyed
    // before it.
    std::vector<platform::Timer> releases_;
};

// Shows and waits like the real centre, without its timers: a test
// dismisses by hand.
class FakeNoticeCenter final : public ZodizNoticeCenterProtocol {
public:
    FakeNoticeCenter() {
        forward_.add(current_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
    }

    platform::Published<std::optional<ZodizNotice>>& current() override { return current_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

    using ZodizNoticeCenterProtocol::show;
    void show(const std::string& text, std::optional<TavrinNoticeAction> action) override {
        // The number goes up before it is used, so the first notice is "notice-1". A notice that
        // has to wait takes a number too.
        ZodizNotice notice{"notice-" + std::to_string(++shown_), text, action};
        const auto& shown = current_.get();
        // A notice without an action never pushes out one that has an action; it waits, and there
        // is only one place to wait. With an action notice showing, plain notices B and then C
        // leave C waiting and B dropped. In every other case the new notice replaces the current
        // one at once, and whatever was waiting goes on waiting.
        if (shown && shown->action && !notice.action) {
            waiting_ = std::move(notice);
            return;
        }
        current_.set(std::move(notice));
    }
    void dismiss() override {
        // Publishes the empty state even when another notice follows, so observers see the old one
        // leave before the next arrives.
        current_.set(std::nullopt);
        if (waiting_) {
            // The exchange empties the waiting place as it takes the notice out, so a second
            // dismiss() does not bring it back.
            current_.set(*std::exchange(waiting_, std::nullopt));
        }
    }
    void perform(TavrinNoticeAction action) override {
        // Recorded before the notice goes, so an observer of the dismissal already finds the
        // action in the list.
        performed.push_back(action);
        dismiss();
    }

    // What perform() was asked, in order.
    std::vector<TavrinNoticeAction> performed;

private:
    platform::Published<std::optional<ZodizNotice>> current_;
    std::optional<ZodizNotice> waiting_;
    int shown_ = 0;
    platform::Subject<platform::Signal> willChange_;
    platform::SubscriptionSet forward_;
};

// Drives a drag by hand; each step updates the state before it calls back,
// as the real detector does.
class FakeDragDetector final : public DragDetectorServiceProtocol {
public:
    FakeDragDetector() {
        forward_.add(dragging_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
    }

    platform::Published<bool>& isDraggingFile() override { return dragging_; }
    platform::Published<bool>& isCursorInZodizRegion() override { return inZone_; }
    bool isDraggingFromShelf() const override { return fromShelf_; }
    void setIsDraggingFromShelf(bool value) override { fromShelf_ = value; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    void setOnDragEntersZodizRegion(Callback callback) override { enters_ = std::move(callback); }
    void setOnDragExitsZodizRegion(Callback callback) override { exits_ = std::move(callback); }
    void setOnDragEndedOutside(Callback callback) override { endedOutside_ = std::move(callback); }

    void startDrag(bool fromShelf = false) {
        // Set before the flag is published, so whoever reacts to the drag already reads the right
        // origin.
        fromShelf_ = fromShelf;
        dragging_.set(true);
    }
    void enterZone() { call(enters_); }
    void exitZone() { call(exits_); }
    // The button released outside the zone.
    void endOutside() {
        // The drag is over before the callback runs, so code called from it sees neither a running
        // drag nor a shelf origin.
        endDrag();
        call(endedOutside_);
    }
    // The button released (a drop inside the zone calls nothing).
    void endDrag() {
        // The origin is cleared second, so observers of this change can still ask whether the drag
        // came from the shelf.
        dragging_.set(false);
        fromShelf_ = false;
    }
    // A card dragged out of the shelf, as the shelf tells the detector: the
    // button went down over our own window, so no file drag is seen; its
    // end is told as the real detector tells it.
    void startShelfDragOut() { fromShelf_ = true; }
    // Leaves the file drag flag alone, since startShelfDragOut() never raised it, and clears the
    // origin before calling back.
    void endShelfDragOut() {
        fromShelf_ = false;
        call(endedOutside_);
    }
    // True only once all three callbacks are set; one missing is enough for false.
    bool hasCallbacks() const { return enters_ && exits_ && endedOutside_; }

private:
    // A callback that was not set is skipped, so a test may drive a drag before anything has
    // registered.
    static void call(const Callback& callback) {
        if (callback) {
            callback();
        }
    }

    platform::Published<bool> dragging_{false};
    platform::Published<bool> inZone_{false};
    bool fromShelf_ = false;
    Callback enters_;
    Callback exits_;
    Callback endedOutside_;
    platform::Subject<platform::Signal> willChange_;
    platform::SubscriptionSet forward_;
};

// Adding, removing and clearing are only recorded; the published items stay as they are. A test
// that needs contents sets them through items().
class FakeFileShelf final : public FileShelfServiceProtocol {
public:
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    platform::Published<std::vector<FileShelfItem>>& items() override { return items_; }
    void addItem(const std::filesystem::path& from) override { added.push_back(from); }
    void removeItem(const std::string& id) override { removed.push_back(id); }
    void clearAll() override { ++clears; }
    // Something on the shelf changed.
    void change() { willChange_.send({}); }

    std::vector<std::filesystem::path> added;
    std::vector<std::string> removed;
    int clears = 0;

private:
    platform::Subject<platform::Signal> willChange_;
    platform::Published<std::vector<FileShelfItem>> items_;
};

// Sharing does not raise the active flag by itself. A test raises it through isSharingActive(),
// and finishSharingSession() lowers it.
class FakeShelfSharing final : public ShelfSharingServiceProtocol {
public:
    platform::Published<bool>& isSharingActive() override { return sharing_; }
    platform::Published<bool>& airdropUnavailableAlert() override { return unavailable_; }
    bool isAirDropAvailable() const override { return false; }
    // One entry for each call: two files shared together make one entry with two paths.
    void shareViaAirDrop(const std::vector<std::filesystem::path>& urls) override { shared.push_back(urls); }
    void finishSharingSession() override { sharing_.set(false); }

    std::vector<std::vector<std::filesystem::path>> shared;

private:
    platform::Published<bool> sharing_{false};
    platform::Published<bool> unavailable_{false};
};

// Tracks whether monitoring is on and counts the checks. Copying, pinning, removing and clearing
// do nothing, so the history holds what a test puts into items().
class FakeClipboardMonitor final : public ClipboardMonitorServiceProtocol {
public:
    platform::Published<std::vector<TextItem>>& items() override { return items_; }
    int maxItems() const override { return 30; }
    // The new limit is ignored; maxItems() goes on answering 30.
    void setMaxItems(int) override {}
    void startMonitoring() override { monitoring = true; }
    void stopMonitoring() override { monitoring = false; }
    bool isMonitoring() const override { return monitoring; }
    void checkClipboard() override { ++checks; }
    void copyToClipboard(const TextItem&) override {}
    void togglePin(const std::string&) override {}
    void removeItem(const std::string&) override {}
    void clearUnpinned() override {}
    void clearAll() override {}
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    // The history changed.
    void change() { willChange_.send({}); }

    bool monitoring = false;
    int checks = 0;

private:
    platform::Published<std::vector<TextItem>> items_;
    platform::Subject<platform::Signal> willChange_;
};

// Nothing counts down here: a test sets the state, the progress and the time text separately and
// has to keep them consistent itself.
class FakePomodoroTimer final : public PomodoroTimerServiceProtocol {
public:
    FakePomodoroTimer() {
        // State, intention and highlight each send the common signal when set, so changing two of
        // them sends it twice.
        forward_.add(state_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
        forward_.add(intention_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
        forward_.add(highlight_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
    }

    platform::Published<PomodoroState>& currentState() override { return state_; }
    double progressRatio() const override { return progress; }
    std::string formattedTime() const override { return time; }
    platform::Published<std::string>& focusIntention() override { return intention_; }
    platform::Published<std::optional<PomodoroHighlight>>& highlight() override { return highlight_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

    // One second of a running phase: the values change without a new state.
    void tick() { willChange_.send({}); }

    // Plain fields: assigning to them or to the time text tells nobody, and tick() is what sends
    // the signal for them.
    double progress = 0;
    std::string time = "25:00";

private:
    platform::Published<PomodoroState> state_{PomodoroState::idle()};
    platform::Published<std::string> intention_;
    platform::Published<std::optional<PomodoroHighlight>> highlight_;
    platform::Subject<platform::Signal> willChange_;
    platform::SubscriptionSet forward_;
};

} // namespace tavrin::testing
