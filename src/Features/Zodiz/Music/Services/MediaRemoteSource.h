#pragma once

#include "Features/Zodiz/Music/Services/MediaRemoteAdapterProcess.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSourceProtocol.h"
#include "Features/Zodiz/Music/Services/NowPlayingSnapshot.h"
#include "Platform/Background.h"
#include "Platform/ImageCodec.h"
#include "Platform/MediaSession.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stands between the adapter process and the now-playing service: turns the
// adapter's fields into snapshots (source app's name looked up, artwork
// decoded) and hands each to one receiver on the main thread. A new cover is
// decoded in the background; its snapshot waits for it, and fields that
// arrive meanwhile replace the waiting ones, so the receiver never sees a
// track with the previous track's cover. Without an adapter it exists all
// the same and does nothing. Main thread only.
class MediaRemoteSource final : public MediaRemoteSourceProtocol {
public:
    using Receiver = std::function<void(const std::optional<NowPlayingSnapshot>&)>;
    // The display name of the app with an identifier; none when unknown.
    using AppNameLookup = std::function<std::optional<std::string>(const std::string& bundleIdentifier)>;

    // Covers are decoded to this square, aspect-filled (the overflow cut off).
    static constexpr int kArtworkPixelSize = 512;

    // With `isEnabled` and a location, the source owns an adapter there; with
    // `isEnabled` and none it logs once that the adapter is missing; without
    // `isEnabled` it has none, silently.
    MediaRemoteSource(bool isEnabled, std::optional<MediaRemoteAdapterLocation> location,
                      platform::MediaSession& session, platform::RunLoop& mainLoop,
                      const platform::ImageCodec& codec, platform::Background& background,
                      AppNameLookup appName);
    ~MediaRemoteSource() override;
    MediaRemoteSource(const MediaRemoteSource&) = delete;
    MediaRemoteSource& operator=(const MediaRemoteSource&) = delete;

    bool hasAdapter() const { return adapter_ != nullptr; }
    bool isListening() const { return isListening_; }
    // The receiver of every snapshot (none: the session has nothing to show).
    void setOnUpdate(Receiver onUpdate) { onUpdate_ = std::move(onUpdate); }

    void startListening();
    void stopListening();
    // Stops and waits until the adapter's stream is stopped (for the quit).
    void stopListeningNow();
    // A one-shot reading; its snapshot (or none) reaches the receiver.
    void requestSnapshot() override;
    void send(int command);
    void seek(double seconds);

    // The name `appName` gives the identifier; none without an identifier.
    static std::optional<std::string> appName(const std::optional<std::string>& bundleIdentifier,
                                              const AppNameLookup& lookup);

private:
    struct PendingCover;

    void publish(const std::optional<NowPlayingFields>& fields);
    void deliver(const NowPlayingFields& fields, std::shared_ptr<const platform::RGBAImage> artwork);
    void decoded(const std::shared_ptr<PendingCover>& cover,
                 std::shared_ptr<const platform::RGBAImage> image);
    MediaRemoteAdapterProcess::Receiver guarded();

    const platform::ImageCodec& codec_;
    platform::Background& background_;
    platform::RunLoop& mainLoop_;
    AppNameLookup appNameLookup_;
    std::unique_ptr<MediaRemoteAdapterProcess> adapter_;
    struct ArtworkCache {
        std::vector<std::uint8_t> data;
        std::shared_ptr<const platform::RGBAImage> image;
    };
    std::optional<ArtworkCache> artworkCache_;
    // The cover being decoded and the newest fields waiting for it.
    std::shared_ptr<PendingCover> pendingCover_;
    Receiver onUpdate_;
    bool isListening_ = false;
    // Deliveries from the adapter hold this weakly: once the source is gone
    // they are dropped.
    std::shared_ptr<MediaRemoteSource*> self_;
};
