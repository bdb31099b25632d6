/*
 * Converts the raw adapter fields into the form that is shown: absent texts become empty strings,
 * microseconds become seconds, and an unnamed playing session gets a label.
 */
#include "Features/Zodiz/Music/Services/NowPlayingSnapshot.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Models/TrackText.h"

namespace {

constexpr double kMicrosPerSecond = 1'000'000.0;

std::string trimmedOrEmpty(const std::optional<std::string>& text) {
    return text ? TrackText::trimmed(*text) : std::string();
}

} // namespace

NowPlayingSnapshot::NowPlayingSnapshot(const NowPlayingFields& fields,
                                       std::shared_ptr<const platform::RGBAImage> image,
                                       std::optional<std::string> name)
    : title(trimmedOrEmpty(fields.title)), artist(trimmedOrEmpty(fields.artist)),
      album(trimmedOrEmpty(fields.album)),
      bundleIdentifier(fields.parentApplicationBundleIdentifier ? fields.parentApplicationBundleIdentifier
                                                                : fields.bundleIdentifier),
      applicationName(std::move(name)), playbackRate(fields.playbackRate), isPlaying(fields.isPlaying),
      artwork(std::move(image)) {
    // The reported state wins over the rate: a state of false with rate 1 is not playing. The rate
    // decides only when no state was given.
    const bool playing =
        fields.isPlaying ? *fields.isPlaying : (fields.playbackRate && *fields.playbackRate > 0);
    // Tested on the trimmed texts. Filling both makes isEmptySession false, while an unnamed
    // session that is not playing stays empty.
    if (title.empty() && artist.empty() && playing) {
        // Reads the member, because the parameter `name` has already been moved from.
        title = applicationName ? *applicationName
                                : (bundleIdentifier ? *bundleIdentifier : loc("music.webMedia"));
        artist = loc("music.webMedia");
    }
    durationSeconds = fields.durationMicros ? *fields.durationMicros / kMicrosPerSecond : 0;
    elapsedSeconds = fields.elapsedTimeMicros ? *fields.elapsedTimeMicros / kMicrosPerSecond : 0;
    // Zero or a negative count is no usable moment, so the timestamp stays absent; 2'500'000 would
    // give 2.5.
    if (fields.timestampEpochMicros && *fields.timestampEpochMicros > 0) {
        timestampSeconds = *fields.timestampEpochMicros / kMicrosPerSecond;
    }
}
