/*
 * Judges whether a browser's new label or the one already known fits the open tabs. Titles are
 * compared after folding away case and diacritics, and a tab supports a known label only if its
 * host belongs to the video site. The caller first picks a reference label, then asks for a
 * verdict, and if the known label is to stay, builds a snapshot that joins that label to the new
 * playback state. The tab reader here always answers that the tabs cannot be read.
 */
#include "Features/Zodiz/Music/Services/BrowserTabTitleCheck.h"

#include "Core/Architecture/TavrinLog.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Without diacritics and case: decomposed, combining marks dropped, case folded.
icu::UnicodeString folded(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Without the normalizer only case is folded, so accented and plain letters then stay
    // different.
    if (U_FAILURE(status)) {
        return source.foldCase();
    }
    icu::UnicodeString decomposed = nfd->normalize(source, status);
    if (U_FAILURE(status)) {
        decomposed = source;
    }
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        // Walks by code point, stepping one or two UTF-16 units, so surrogate pairs are not split.
        // "É" becomes E plus an accent, the accent is dropped, and "e" remains after folding.
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            bare.append(c);
        }
        i += U16_LENGTH(c);
    }
    return bare.foldCase(U_FOLD_CASE_DEFAULT);
}

// Changes ASCII letters only, whatever the locale, and leaves other bytes as they are.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The host of an address "scheme://[user@]host[:port][/…]", lower-cased;
// none for anything that does not parse so or has no host.
std::optional<std::string> hostOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
    }
    auto rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return std::nullopt;
    }
    rest.remove_prefix(2);
    // The authority is cut off first, so an "@" or ":" later in the path or query cannot be taken
    // for part of the host.
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last "@" ends the user part: "a@b:443" gives the host "b".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    // A bracketed IPv6 host contains colons itself, so it runs to the closing bracket and is not
    // cut at the first colon.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty() ||
        std::any_of(host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; })) {
        return std::nullopt;
    }
    std::string lowered(host);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower);
    return lowered;
}

// Only a missing snapshot duration is overlooked. A shown duration of 0 against a snapshot of 200
// counts as different.
bool durationsDiffer(double snapshotSeconds, double shownSeconds) {
    return snapshotSeconds > 0 && std::abs(snapshotSeconds - shownSeconds) >= 1.0;
}

} // namespace

void BrowserTabTitleCheck::readTabs(const std::optional<std::string>& bundleIdentifier,
                                    AppleScriptRunner& runner, TabsCompletion completion) {
    (void)bundleIdentifier;
    static std::atomic<bool> told{false};
    // The exchange lets a single call in the whole process write the message, even if several
    // arrive together.
    if (!told.exchange(true)) {
        TavrinLog::media().info("Las pestañas del navegador no se pueden leer en Linux: las etiquetas se "
                                "muestran tal como llegan");
    }
    if (completion) {
        // Answers through the run loop and not from within this call. Given no tabs,
        // BrowserLabelGate applies the first pass's snapshot unchanged and schedules no second
        // look.
        runner.runLoop().post([completion = std::move(completion)] { completion(std::nullopt); });
    }
}

bool BrowserTabTitleCheck::isVideoSiteTab(const BrowserTab& tab) {
    const auto host = hostOf(tab.url);
    if (!host) {
        return false;
    }
    const std::string_view h = *host;
    if (h == kVideoSiteDomain || h == kVideoSiteShortHost) {
        return true;
    }
    // A subdomain counts only if a dot stands right before the domain, so a longer name that
    // merely ends in the same letters is refused. The size test comes first and keeps the index of
    // that dot within the string.
    return h.size() > kVideoSiteDomain.size() + 1 && h.ends_with(kVideoSiteDomain) &&
           h[h.size() - kVideoSiteDomain.size() - 1] == '.';
}

bool BrowserTabTitleCheck::contains(std::string_view title, std::string_view text) {
    return folded(title).indexOf(folded(text)) >= 0;
}

// Returns the first label whose title appears in a video-site tab. If none does, the first label
// is still returned, so the result is none only for an empty list.
std::optional<TrackInfo> BrowserTabTitleCheck::reference(const std::vector<TrackInfo>& among,
                                                         const Tabs& tabs) {
    for (const auto& label : among) {
        if (label.title.empty()) {
            continue;
        }
        const bool shown = std::any_of(tabs.begin(), tabs.end(), [&](const BrowserTab& tab) {
            return isVideoSiteTab(tab) && contains(tab.title, label.title);
        });
        if (shown) {
            return label;
        }
    }
    if (among.empty()) {
        return std::nullopt;
    }
    return among.front();
}

// The order of the tests sets the priority: a new title found in a tab wins even if the old one is
// visible too.
BrowserTabTitleCheck::Verdict BrowserTabTitleCheck::verdict(const NowPlayingSnapshot& snapshot,
                                                            const TrackInfo& shown, const Tabs& tabs) {
    const bool anyVideoTab = std::any_of(tabs.begin(), tabs.end(), isVideoSiteTab);
    if (!anyVideoTab || snapshot.title.empty()) {
        return Verdict::useSnapshot;
    }
    // The new title may appear in any tab, whereas the known label below needs a tab of the video
    // site.
    const bool snapshotSeen = std::any_of(
        tabs.begin(), tabs.end(), [&](const BrowserTab& tab) { return contains(tab.title, snapshot.title); });
    if (snapshotSeen) {
        return Verdict::useSnapshot;
    }
    if (!shown.title.empty()) {
        const bool shownSeen = std::any_of(tabs.begin(), tabs.end(), [&](const BrowserTab& tab) {
            return isVideoSiteTab(tab) && contains(tab.title, shown.title);
        });
        if (shownSeen) {
            return Verdict::keepShown;
        }
    }
    // With neither title in the tabs, the timing decides: the same length to within a second, at
    // least 3 s in, is taken as the known track still playing. 200.4 against 200 at 5 s keeps the
    // label; at 2 s the snapshot is used.
    if (snapshot.durationSeconds > 0 && std::abs(snapshot.durationSeconds - shown.duration) < 1.0 &&
        snapshot.elapsedSeconds >= 3) {
        return Verdict::keepShown;
    }
    return Verdict::useSnapshot;
}

// Combines the known label and cover with the player, position and rate of the snapshot. Gives
// none when the durations differ by a second or more, since the label would then be put on another
// track.
std::optional<NowPlayingSnapshot> BrowserTabTitleCheck::keepingShownLabel(const NowPlayingSnapshot& snapshot,
                                                                          const TrackInfo& shown) {
    if (durationsDiffer(snapshot.durationSeconds, shown.duration)) {
        return std::nullopt;
    }
    NowPlayingSnapshot kept;
    kept.title = shown.title;
    kept.artist = shown.artist;
    kept.album = shown.album;
    kept.artwork = shown.artwork;
    // The known duration also fills in for a snapshot that came without one.
    kept.durationSeconds = shown.duration;
    kept.bundleIdentifier = snapshot.bundleIdentifier;
    kept.applicationName = snapshot.applicationName;
    kept.elapsedSeconds = snapshot.elapsedSeconds;
    kept.timestampSeconds = snapshot.timestampSeconds;
    kept.playbackRate = snapshot.playbackRate;
    // A reported rate outranks the playing flag: rate 0 gives not playing even if the flag says
    // otherwise. Without a rate the flag is copied, and may itself be none.
    kept.isPlaying =
        snapshot.playbackRate ? std::optional<bool>(*snapshot.playbackRate > 0) : snapshot.isPlaying;
    kept.keepsShownLabel = true;
    return kept;
}
