#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/TrustedArtworkHosts.h"
#include "Platform/Background.h"
#include "Platform/HttpClient.h"
#include "Platform/ImageCodec.h"
#include "Platform/RunLoop.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MusicAppleScriptBridge;

// Fetches the cover of the current track when the media session gives none:
// the Music app's raw artwork bytes, or the streaming player's cover address
// downloaded over HTTPS from its own image servers only. Each image found is
// handed to `onArtwork` with the track it was fetched for.
//
// Main thread only. The bridge answers on the main loop; the download runs on
// the HTTP client and decoding in the background. Every failure ends the
// fetch silently. Starting a fetch cancels the one in progress; a cancelled
// download delivers nothing, a cancelled script still hands its image over.
class MusicArtworkFetcher final {
public:
    // 5 MiB, for script results and downloads alike.
    static constexpr std::size_t kMaximumBytes = 5'242'880;
    static constexpr double kDownloadTimeoutSeconds = 15;
    // Covers are decoded to this square, aspect-filled (any overflow cut off).
    static constexpr int kArtworkSide = 600;

    MusicArtworkFetcher(MusicAppleScriptBridge& bridge, platform::HttpClient& http,
                        const platform::ImageCodec& codec, platform::Background& background,
                        platform::RunLoop& mainLoop, std::function<bool()> isAllowed,
                        TrustedArtworkHosts hosts = TrustedArtworkHosts::standard());
    ~MusicArtworkFetcher();
    MusicArtworkFetcher(const MusicArtworkFetcher&) = delete;
    MusicArtworkFetcher& operator=(const MusicArtworkFetcher&) = delete;

    // Decides whether the track needs a fetch and starts it; returns at once.
    void fetchIfNeeded(const TrackInfo& track);
    // Cancels the fetch in progress and forgets the last track fetched.
    void reset();

    // "<title>-<artist>".
    static std::string fetchKey(const TrackInfo& track);
    bool isTrustedArtworkURL(std::string_view url) const { return hosts_.isTrusted(url); }
    // The download's request: trusted redirects only, status 200, capped, timed.
    platform::HttpRequest downloadRequest(const std::string& url) const;
    // The body of a finished download, or none unless it completed with
    // status 200 at a trusted final address within the cap.
    std::optional<std::vector<std::uint8_t>> acceptedBody(platform::HttpResult result) const;

    const std::string& lastFetchedKey() const { return lastFetchedKey_; }
    bool isFetching() const { return fetch_ != nullptr; }

    std::function<void(std::shared_ptr<const platform::RGBAImage>, const TrackInfo&)> onArtwork;

private:
    struct Fetch;

    void startMusicFetch(const TrackInfo& track);
    void startSpotifyFetch(const std::string& key, const TrackInfo& track);
    void cancelFetch();
    void decode(std::vector<std::uint8_t> bytes,
                std::function<void(std::shared_ptr<const platform::RGBAImage>)> done);

    MusicAppleScriptBridge& bridge_;
    platform::HttpClient& http_;
    const platform::ImageCodec& codec_;
    platform::Background& background_;
    platform::RunLoop& mainLoop_;
    std::function<bool()> isAllowed_;
    TrustedArtworkHosts hosts_;
    std::string lastFetchedKey_;
    // The fetch in progress; its steps hold it weakly and stop once it is gone.
    std::shared_ptr<Fetch> fetch_;
    // Outlives nothing: steps that find it expired know the fetcher is gone.
    std::shared_ptr<MusicArtworkFetcher*> self_;
};
