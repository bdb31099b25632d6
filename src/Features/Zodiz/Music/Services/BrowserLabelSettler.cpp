/*
 * Decides, without any timer of its own, whether a snapshot may pass now or must wait, and until
 * when. Anything that is not a label change passes and ends a running hold; a change is stored and
 * its deadline returned, and the caller collects it with takePending once that time has come.
 */
#include "Features/Zodiz/Music/Services/BrowserLabelSettler.h"

#include "Features/Zodiz/Music/Models/MusicAppType.h"
#include "Features/Zodiz/Music/Models/TrackText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An unknown duration (0) never tells two tracks apart. 200 and 200.9 count as the same, 200 and
// 201 do not.
bool durationsTellApart(double a, double b) {
    return a > 0 && b > 0 && std::abs(a - b) >= 1.0;
}

bool sameLabel(const NowPlayingSnapshot& a, const NowPlayingSnapshot& b) {
    return TrackText::canonicallyEqual(a.title, b.title) && TrackText::canonicallyEqual(a.artist, b.artist) &&
           !durationsTellApart(a.durationSeconds, b.durationSeconds);
}

bool sameIdentifier(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Two missing identifiers count as the same.
    return !a || TrackText::canonicallyEqual(*a, *b);
}

} // namespace

bool BrowserLabelSettler::isLabelChange(const NowPlayingSnapshot& snapshot,
                                        const std::optional<TrackInfo>& shown) {
    if (!shown) {
        return false;
    }
    if (snapshot.title.empty() && snapshot.artist.empty()) {
        return false;
    }
    // With a different player, only a move to a browser counts as a label change; a move to
    // another kind of player passes at once.
    if (!sameIdentifier(snapshot.bundleIdentifier, shown->bundleIdentifier)) {
        return MusicAppType::resolve(snapshot.bundleIdentifier, snapshot.applicationName).kind ==
               MusicAppType::Kind::browser;
    }
    if (shown->appType.kind != MusicAppType::Kind::browser) {
        return false;
    }
    if (!TrackText::canonicallyEqual(snapshot.title, shown->title) ||
        !TrackText::canonicallyEqual(snapshot.artist, shown->artist)) {
        return true;
    }
    return durationsTellApart(snapshot.durationSeconds, shown->duration);
}

BrowserLabelSettler::Decision BrowserLabelSettler::receive(std::optional<NowPlayingSnapshot> snapshot,
                                                           const std::optional<TrackInfo>& shown,
                                                           double now) {
    if (!snapshot || !isLabelChange(*snapshot, shown)) {
        reset(); // a snapshot held until now is dropped
        return Apply{std::move(snapshot)};
    }
    // The same label again brings newer data but keeps the deadline, so frequent updates cannot
    // prolong the wait.
    if (pending && deadline && sameLabel(*snapshot, *pending)) {
        pending = std::move(snapshot);
        return Hold{*deadline};
    }
    const double start = heldSince.value_or(now);
    // Each new label restarts the 0.7 s, but never beyond 2 s from the start of the hold. Begun at
    // 10.0, the deadline is 10.7; other labels at 10.5, 11.0 and 11.6 move it to 11.2, 11.7 and
    // then 12.0, not 12.3.
    deadline = std::min(start + maxHoldSeconds, now + settleSeconds);
    heldSince = start;
    pending = std::move(snapshot);
    return Hold{*deadline};
}

std::optional<NowPlayingSnapshot> BrowserLabelSettler::takePending() {
    auto taken = std::move(pending);
    // Moving from an optional leaves it engaged, so the reset is needed to end the hold.
    reset();
    return taken;
}

void BrowserLabelSettler::reset() {
    pending.reset();
    heldSince.reset();
    deadline.reset();
}
