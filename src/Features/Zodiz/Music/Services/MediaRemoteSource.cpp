/*
 * Turns the adapter's fields into snapshots with a decoded cover and an application name. Stream
 * updates and one-shot answers take the same way through publish, which delivers at once when
 * there is no artwork or the cover is cached. Otherwise the fields wait in pendingCover_ while the
 * background decodes, and a later update may refresh or replace them. Without an adapter, whether
 * disabled or not found, the operations start nothing.
 */
#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"

#include "Core/Architecture/TavrinLog.h"

#include <span>

// The bytes being decoded and the newest fields to deliver with them. The object's identity also
// marks the decode, which decoded() compares with pendingCover_.
struct MediaRemoteSource::PendingCover {
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    NowPlayingFields fields;
};

MediaRemoteSource::MediaRemoteSource(bool isEnabled, std::optional<MediaRemoteAdapterLocation> location,
                                     platform::MediaSession& session, platform::RunLoop& mainLoop,
                                     const platform::ImageCodec& codec, platform::Background& background,
                                     AppNameLookup appName)
    : codec_(codec), background_(background), mainLoop_(mainLoop), appNameLookup_(std::move(appName)),
      self_(std::make_shared<MediaRemoteSource*>(this)) {
    if (!isEnabled) {
        return;
    }
    if (!location) {
        TavrinLog::media().notice(
            "Adaptador de MediaRemote no incluido en la app: la música usará solo AppleScript");
        return;
    }
    adapter_ = std::make_unique<MediaRemoteAdapterProcess>(std::move(*location), session, mainLoop);
}

MediaRemoteSource::~MediaRemoteSource() = default;

MediaRemoteAdapterProcess::Receiver MediaRemoteSource::guarded() {
    // A weak handle instead of a bare this: an answer that arrives after the source is destroyed
    // finds it expired and is dropped. Locking keeps only the stored pointer alive, not the
    // source, so callbacks and destruction belong on the same thread.
    std::weak_ptr<MediaRemoteSource*> weak = self_;
    return [weak](std::optional<NowPlayingFields> fields) {
        if (auto self = weak.lock()) {
            (*self)->publish(fields);
        }
    };
}

void MediaRemoteSource::startListening() {
    if (!adapter_ || isListening_) {
        return;
    }
    isListening_ = true;
    adapter_->startStreaming(guarded());
}

void MediaRemoteSource::stopListening() {
    if (!adapter_ || !isListening_) {
        return;
    }
    isListening_ = false;
    adapter_->stopStreaming();
}

void MediaRemoteSource::stopListeningNow() {
    isListening_ = false;
    if (adapter_) {
        adapter_->stopStreamingNow();
    }
}

void MediaRemoteSource::requestSnapshot() {
    if (adapter_) {
        adapter_->fetchNowPlaying(guarded());
    }
}

void MediaRemoteSource::send(int command) {
    if (adapter_) {
        adapter_->send(command);
    }
}

void MediaRemoteSource::seek(double seconds) {
    if (adapter_) {
        adapter_->seek(seconds);
    }
}

std::optional<std::string> MediaRemoteSource::appName(const std::optional<std::string>& bundleIdentifier,
                                                      const AppNameLookup& lookup) {
    if (!bundleIdentifier || !lookup) {
        return std::nullopt;
    }
    return lookup(*bundleIdentifier);
}

void MediaRemoteSource::publish(const std::optional<NowPlayingFields>& fields) {
    if (!fields) {
        // Forgetting the waiting cover keeps a decode that finishes later from bringing back a
        // track that is gone.
        pendingCover_.reset();
        if (onUpdate_) {
            onUpdate_(std::nullopt);
        }
        return;
    }
    if (!onUpdate_) {
        return;
    }
    if (!fields->artworkData) {
        pendingCover_.reset();
        deliver(*fields, nullptr);
        return;
    }
    const std::vector<std::uint8_t>& data = *fields->artworkData;
    if (artworkCache_ && artworkCache_->data == data) {
        pendingCover_.reset();
        deliver(*fields, artworkCache_->image);
        return;
    }
    // The same picture is already being decoded, so only the fields are renewed: a pause during
    // the decode is delivered with the cover, and no second decode starts.
    if (pendingCover_ && *pendingCover_->data == data) {
        pendingCover_->fields = *fields;
        return;
    }
    auto cover = std::make_shared<PendingCover>(
        PendingCover{std::make_shared<const std::vector<std::uint8_t>>(data), *fields});
    pendingCover_ = cover;
    const platform::ImageCodec* codec = &codec_;
    std::weak_ptr<MediaRemoteSource*> weak = self_;
    // A cover is outside data: a small file may declare a huge image, and
    // even a fair one takes long enough to stall the notch's motion.
    background_.deliver<std::shared_ptr<const platform::RGBAImage>>(
        mainLoop_,
        [codec, bytes = cover->data]() -> std::shared_ptr<const platform::RGBAImage> {
            auto image = codec->decodeFilled(std::span<const std::uint8_t>(*bytes), kArtworkPixelSize,
                                             kArtworkPixelSize);
            return image ? std::make_shared<const platform::RGBAImage>(std::move(*image)) : nullptr;
        },
        [weak, cover](std::shared_ptr<const platform::RGBAImage> image) {
            if (auto self = weak.lock()) {
                (*self)->decoded(cover, std::move(image));
            }
        });
}

void MediaRemoteSource::decoded(const std::shared_ptr<PendingCover>& cover,
                                std::shared_ptr<const platform::RGBAImage> image) {
    // Kept even if the cover is no longer awaited, before the check below. A failed decode leaves
    // the cache unchanged.
    if (image) {
        artworkCache_ = ArtworkCache{*cover->data, image};
    }
    // If the cover of track A finishes after that of track B was begun, pendingCover_ is B's and
    // A's fields must not be delivered.
    if (cover != pendingCover_) {
        return;
    }
    pendingCover_.reset();
    // A failed decode still delivers the fields, without artwork.
    if (onUpdate_) {
        deliver(cover->fields, std::move(image));
    }
}

void MediaRemoteSource::deliver(const NowPlayingFields& fields,
                                std::shared_ptr<const platform::RGBAImage> artwork) {
    const auto& owner = fields.parentApplicationBundleIdentifier ? fields.parentApplicationBundleIdentifier
                                                                 : fields.bundleIdentifier;
    NowPlayingSnapshot snapshot(fields, std::move(artwork), appName(owner, appNameLookup_));
    // Called without a test, so callers check onUpdate_ first; an empty std::function would throw.
    onUpdate_(snapshot);
}
