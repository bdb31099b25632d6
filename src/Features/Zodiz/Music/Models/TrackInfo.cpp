/*
 * Supplies the derived answers about a track: its kind of source, the title of that source, the
 * key that tells songs apart, and equality. Texts are compared through TrackText, so the same
 * title in composed and decomposed form does not look like a new track.
 */
#include "Features/Zodiz/Music/Models/TrackInfo.h"

#include "Features/Zodiz/Music/Models/TrackText.h"

namespace {

bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Past the check above both are set or both absent, so testing a alone covers both
    // dereferences.
    return !a || TrackText::canonicallyEqual(*a, *b);
}

} // namespace

bool TrackInfo::isUniversalSource() const {
    return appType.kind != MusicAppType::Kind::appleMusic && appType.kind != MusicAppType::Kind::spotify;
}

std::string TrackInfo::displaySourceTitle() const {
    // Trimming serves only the blank test.
    if (applicationName && !TrackText::trimmed(*applicationName).empty()) {
        return *applicationName;
    }
    return appType.displayName();
}

std::optional<std::string> TrackInfo::changeKey() const {
    if (title.empty()) {
        return std::nullopt;
    }
    // The separator keeps the fields apart: "ab" with "c" and "a" with "bc" give different keys.
    return title + '\x1f' + artist;
}

bool operator==(const TrackInfo& a, const TrackInfo& b) {
    return TrackText::canonicallyEqual(a.title, b.title) && TrackText::canonicallyEqual(a.artist, b.artist) &&
           TrackText::canonicallyEqual(a.album, b.album) && a.duration == b.duration &&
           a.appType == b.appType && sameText(a.bundleIdentifier, b.bundleIdentifier) &&
           sameText(a.applicationName, b.applicationName) && a.artwork == b.artwork &&
           sameText(a.lyrics, b.lyrics);
}
