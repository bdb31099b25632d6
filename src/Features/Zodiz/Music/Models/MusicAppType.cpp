/*
 * Sorts a player into a kind from the identifier and name it reports, and derives its label,
 * symbol and equality from that kind. resolve lower-cases and composes its input through TrackText
 * before looking for words, while the exact identifiers are compared as given. The name it stores
 * keeps its reported spelling, because displayName shows it unchanged for browsers and other apps.
 */
#include "Features/Zodiz/Music/Models/MusicAppType.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Models/TrackText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <vector>

namespace {

// Browser words inside an identifier ("com.google.Chrome",
// "company.thebrowser.Browser") and whole words of a name ("Arc").
constexpr std::array<std::string_view, 6> kBrowserIdentifierWords{"chrome", "safari",  "browser",
                                                                  "brave",  "firefox", "edge"};
// Compared with whole words, unlike the identifier list: "arc" as a mere substring would also
// match a name containing "search".
constexpr std::array<std::string_view, 5> kBrowserNameWords{"chrome", "safari", "arc", "brave", "firefox"};
// The accented entry is in composed form because TrackText::lowercased returns composed text and
// isOneOf compares bytes.
constexpr std::array<std::string_view, 3> kMusicAppNames{"music", "m\xC3\xBAsica", "apple music"};

// The words of a lower-cased name: runs of letters (with the marks that
// belong to them); everything else separates.
std::vector<std::string> words(const std::string& text) {
    // Expects lower-cased input and does not change case itself; "arc 2" gives the single word
    // "arc".
    std::vector<std::string> out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::string current;
    std::int32_t index = 0;
    while (index < length) {
        const std::int32_t start = index;
        UChar32 c = 0;
        // Moves index past the whole code point, so the bytes from start to index are what gets
        // appended.
        U8_NEXT(bytes, index, length, c);
        // A negative c marks an ill-formed sequence, which separates words like a space does. A
        // combining mark counts only once a letter has opened a word, so a decomposed accent does
        // not split its word.
        const bool inWord =
            c >= 0 && (u_isalpha(c) || (!current.empty() && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0));
        if (inWord) {
            current.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(index - start));
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            current.clear();
        }
    }
    // A word that runs to the end of the text has no separator behind it to push it out.
    if (!current.empty()) {
        out.push_back(std::move(current));
    }
    return out;
}

template <std::size_t N> bool isOneOf(std::string_view text, const std::array<std::string_view, N>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

MusicAppType MusicAppType::resolve(const std::optional<std::string>& bundleIdentifier,
                                   const std::optional<std::string>& applicationName) {
    // An empty identifier counts as absent and leaves the decision to the name. Once an identifier
    // is present, this branch always returns, so the name then only labels the result and never
    // picks a player.
    if (bundleIdentifier && !bundleIdentifier->empty()) {
        const std::string& id = *bundleIdentifier;
        if (TrackText::canonicallyEqual(id, "com.apple.Music")) {
            return appleMusic();
        }
        if (TrackText::canonicallyEqual(id, "com.spotify.client")) {
            return spotify();
        }
        // The search words are lower case, so the identifier is folded first; "com.google.Chrome"
        // matches through "chrome".
        const std::string lowerId = TrackText::lowercased(id);
        for (std::string_view word : kBrowserIdentifierWords) {
            if (lowerId.find(word) != std::string::npos) {
                return browser(applicationName ? *applicationName : loc("music.source.browser"));
            }
        }
        if (applicationName && !applicationName->empty()) {
            return systemApp(*applicationName, id);
        }
        return unknown();
    }
    if (!applicationName || applicationName->empty()) {
        return unknown();
    }
    const std::string lowerName = TrackText::lowercased(*applicationName);
    if (lowerName.find("spotify") != std::string::npos) {
        return spotify();
    }
    // The whole name has to match: "music" is taken here, while "youtube music" goes on to the
    // word search and ends as a system app.
    if (isOneOf(lowerName, kMusicAppNames)) {
        return appleMusic();
    }
    for (const std::string& word : words(lowerName)) {
        if (isOneOf(std::string_view(word), kBrowserNameWords)) {
            return browser(*applicationName);
        }
    }
    // The empty identifier records that none was reported; equality then compares it like any
    // other value.
    return systemApp(*applicationName, "");
}

std::string MusicAppType::displayName() const {
    switch (kind) {
    case Kind::browser:
    case Kind::systemApp:
        return name;
    case Kind::appleMusic:
        return "Apple Music";
    case Kind::spotify:
        return "Spotify";
    case Kind::unknown:
        break;
    }
    return loc("music.source.unknown");
}

const char* MusicAppType::systemSymbolName() const {
    switch (kind) {
    case Kind::browser:
        return "globe";
    case Kind::systemApp:
        return "app.badge";
    case Kind::appleMusic:
        return "music.note";
    case Kind::spotify:
        return "waveform";
    case Kind::unknown:
        break;
    }
    return "play.circle";
}

bool operator==(const MusicAppType& a, const MusicAppType& b) {
    if (a.kind != b.kind) {
        return false;
    }
    // Only the payload of the kind counts, so any text left in the unused fields has no influence.
    switch (a.kind) {
    case MusicAppType::Kind::browser:
        return TrackText::canonicallyEqual(a.name, b.name);
    case MusicAppType::Kind::systemApp:
        return TrackText::canonicallyEqual(a.name, b.name) &&
               TrackText::canonicallyEqual(a.bundleIdentifier, b.bundleIdentifier);
    default:
        return true;
    }
}
