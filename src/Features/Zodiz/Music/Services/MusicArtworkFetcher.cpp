/*
 * Finds a cover for a track, decodes it off the main thread and hands it over together with the
 * track it belongs to. A track takes one of two paths by its app: raw bytes from the bridge, or an
 * address from the bridge followed by a capped download. Both paths end in the same decoding step.
 * The last fetched key limits repeated work, and the two paths record it at different moments.
 * Callbacks hold the fetcher's self token weakly, because answers can arrive after it is
 * destroyed.
 */
#include "Features/Zodiz/Music/Services/MusicArtworkFetcher.h"

#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"

#include <span>
#include <utility>

namespace {

constexpr const char* kMusicBundleIdentifier = "com.apple.Music";

} // namespace

// Stands for one fetch from the first script request on. The transfer is null until a download
// starts, and the object's lifetime is itself the signal: when it goes, weak references to it
// expire.
struct MusicArtworkFetcher::Fetch final {
    std::unique_ptr<platform::HttpTransfer> transfer;
};

MusicArtworkFetcher::MusicArtworkFetcher(MusicAppleScriptBridge& bridge, platform::HttpClient& http,
                                         const platform::ImageCodec& codec, platform::Background& background,
                                         platform::RunLoop& mainLoop, std::function<bool()> isAllowed,
                                         TrustedArtworkHosts hosts)
    : bridge_(bridge), http_(http), codec_(codec), background_(background), mainLoop_(mainLoop),
      isAllowed_(std::move(isAllowed)), hosts_(std::move(hosts)),
      self_(std::make_shared<MusicArtworkFetcher*>(this)) {}

MusicArtworkFetcher::~MusicArtworkFetcher() {
    cancelFetch();
}

std::string MusicArtworkFetcher::fetchKey(const TrackInfo& track) {
    return track.title + "-" + track.artist;
}

void MusicArtworkFetcher::fetchIfNeeded(const TrackInfo& track) {
    // Permission is asked on each call, and an empty callback counts as a refusal.
    if (!isAllowed_ || !isAllowed_()) {
        return;
    }
    auto key = fetchKey(track);
    if (track.bundleIdentifier == kMusicBundleIdentifier) {
        // One request per track, whether or not it succeeded.
        if (track.artwork || key == lastFetchedKey_) {
            return;
        }
        // Recorded before the bytes arrive, so a failed request is not repeated for this track
        // until another key replaces it or reset clears it.
        lastFetchedKey_ = std::move(key);
        startMusicFetch(track);
        return;
    }
    // Both must hold: a track that still has no artwork is fetched again even when its key was
    // recorded.
    if (key == lastFetchedKey_ && track.artwork) {
        return;
    }
    if (track.isSpotify()) {
        // Asked again on every call until one fetch for the track succeeded.
        startSpotifyFetch(key, track);
    }
}

void MusicArtworkFetcher::reset() {
    cancelFetch();
    // With the key cleared, the same track can be fetched again.
    lastFetchedKey_.clear();
}

void MusicArtworkFetcher::cancelFetch() {
    // While the bridge is still being asked for an address there is no transfer to cancel;
    // dropping the fetch below is what stops that stage.
    if (fetch_ && fetch_->transfer) {
        fetch_->transfer->cancel();
    }
    fetch_.reset();
}

platform::HttpRequest MusicArtworkFetcher::downloadRequest(const std::string& url) const {
    platform::HttpRequest request;
    request.url = url;
    // The hosts are captured by value, so checking a redirect does not reach back into the
    // fetcher.
    request.allowRedirect = [hosts = hosts_](const std::string& next) { return hosts.isTrusted(next); };
    request.requiredStatus = 200;
    request.maximumBytes = kMaximumBytes;
    request.timeoutSeconds = kDownloadTimeoutSeconds;
    return request;
}

std::optional<std::vector<std::uint8_t>>
MusicArtworkFetcher::acceptedBody(platform::HttpResult result) const {
    if (result.outcome != platform::HttpResult::Outcome::completed || result.statusCode != 200) {
        return std::nullopt;
    }
    // The final address is checked again after the redirects; a result that names none is refused.
    if (!result.finalURL || !hosts_.isTrusted(*result.finalURL)) {
        return std::nullopt;
    }
    // The announced length may be absent, so the size of the body received is checked as well.
    if (result.announcedLength && *result.announcedLength > static_cast<std::int64_t>(kMaximumBytes)) {
        return std::nullopt;
    }
    if (result.body.size() > kMaximumBytes) {
        return std::nullopt;
    }
    // The explicit move is needed: returning a member of `result` would otherwise copy up to 5
    // MiB.
    return std::move(result.body);
}

void MusicArtworkFetcher::decode(std::vector<std::uint8_t> bytes,
                                 std::function<void(std::shared_ptr<const platform::RGBAImage>)> done) {
    const platform::ImageCodec* codec = &codec_;
    // The shared pointer keeps the bytes alive for the background work and makes copies of the
    // lambda cheap. The codec is captured by pointer and must outlive that work.
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    background_.deliver<std::shared_ptr<const platform::RGBAImage>>(
        mainLoop_,
        [codec, shared]() -> std::shared_ptr<const platform::RGBAImage> {
            auto image =
                codec->decodeFilled(std::span<const std::uint8_t>(*shared), kArtworkSide, kArtworkSide);
            if (!image) {
                return nullptr;
            }
            return std::make_shared<const platform::RGBAImage>(std::move(*image));
        },
        std::move(done));
}

void MusicArtworkFetcher::startMusicFetch(const TrackInfo& track) {
    cancelFetch();
    fetch_ = std::make_shared<Fetch>();
    // A replaced request still hands its image over with its own track: the
    // owner checks that the track still applies.
    bridge_.musicArtworkData(
        [this, self = std::weak_ptr(self_), track](std::optional<std::vector<std::uint8_t>> bytes) {
            // The token is tested first, before anything that uses `this`. Missing, empty and
            // oversized bytes all end the fetch without a call to `onArtwork`.
            if (self.expired() || !bytes || bytes->empty() || bytes->size() > kMaximumBytes) {
                return;
            }
            decode(std::move(*bytes), [this, self, track](std::shared_ptr<const platform::RGBAImage> image) {
                if (!self.expired() && image && onArtwork) {
                    onArtwork(image, track);
                }
            });
        });
}

void MusicArtworkFetcher::startSpotifyFetch(const std::string& key, const TrackInfo& track) {
    cancelFetch();
    auto fetch = std::make_shared<Fetch>();
    fetch_ = fetch;
    // The fetch is captured weakly, since a strong reference would keep a replaced fetch alive and
    // let it go on to download.
    bridge_.spotifyArtworkURL([this, self = std::weak_ptr(self_), weakFetch = std::weak_ptr(fetch), key,
                               track](std::optional<std::string> url) {
        // A fetch replaced before its download starts ends here, as its
        // download would have ended cancelled.
        const auto fetch = weakFetch.lock();
        if (self.expired() || !fetch || !url || !isTrustedArtworkURL(*url)) {
            return;
        }
        // Stored in the fetch so that cancelFetch can reach the running download.
        fetch->transfer =
            http_.send(downloadRequest(*url), [this, self, key, track](platform::HttpResult result) {
                auto body = acceptedBody(std::move(result));
                if (self.expired() || !body) {
                    return;
                }
                decode(std::move(*body),
                       [this, self, key, track](std::shared_ptr<const platform::RGBAImage> image) {
                           if (self.expired() || !image) {
                               return;
                           }
                           // Recorded only once an image was decoded, so a missing address, a
                           // refused download or an undecodable body leaves the track open for
                           // another try.
                           lastFetchedKey_ = key;
                           if (onArtwork) {
                               onArtwork(image, track);
                           }
                       });
            });
    });
}
