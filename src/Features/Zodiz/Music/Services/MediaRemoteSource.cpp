#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"

#include "Core/Architecture/TavrinLog.h"

#include <span>

MediaRemoteSource::MediaRemoteSource(bool isEnabled, std::optional<MediaRemoteAdapterLocation> location,
                                     platform::MediaSession& session, platform::RunLoop& mainLoop,
                                     const platform::ImageCodec& codec, AppNameLookup appName)
    : codec_(codec), appNameLookup_(std::move(appName)), self_(std::make_shared<MediaRemoteSource*>(this)) {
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
        if (onUpdate_) {
            onUpdate_(std::nullopt);
        }
        return;
    }
    if (!onUpdate_) {
        return;
    }
    std::shared_ptr<const platform::RGBAImage> artwork;
    if (fields->artworkData) {
        const std::vector<std::uint8_t>& data = *fields->artworkData;
        if (artworkCache_ && artworkCache_->data == data) {
            artwork = artworkCache_->image;
        } else if (auto decoded = codec_.decodeScaled(std::span<const std::uint8_t>(data), kArtworkPixelSize,
                                                      kArtworkPixelSize)) {
            artwork = std::make_shared<const platform::RGBAImage>(std::move(*decoded));
            artworkCache_ = ArtworkCache{data, artwork};
        }
    }
    const auto& owner = fields->parentApplicationBundleIdentifier ? fields->parentApplicationBundleIdentifier
                                                                  : fields->bundleIdentifier;
    NowPlayingSnapshot snapshot(*fields, std::move(artwork), appName(owner, appNameLookup_));
    onUpdate_(snapshot);
}
