#pragma once

#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Music/Services/DefaultAppleScriptExecutor.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeHttpClient.h"
#include "Platform/Testing/FakeMediaSession.h"
#include "Platform/Testing/FakeScriptRunner.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::testing {

// Decodes any bytes into a small opaque picture whose red is the first
// byte, so that different cover bytes give different colours.
class SolidImageCodec final : public platform::ImageCodec {
public:
    std::optional<platform::RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int,
                                                    int) const override {
        if (bytes.empty()) {
            return std::nullopt;
        }
        platform::RGBAImage image;
        image.width = 4;
        image.height = 4;
        for (int i = 0; i < 16; ++i) {
            image.pixels.insert(image.pixels.end(), {bytes[0], 40, 200, 255});
        }
        return image;
    }
    std::optional<platform::RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        return decodeScaled(bytes, width, height);
    }
};

// The service over fakes of everything it stands on, with its source's
// adapter answered by a fake stream: a test "reports" a record as the
// adapter would print it, and the record travels through the real source.
// Virtual time: the run loop moves the clock. Scripts wait in their own
// worker until the test runs them.
struct AudioMediaServiceHarness {
    static constexpr const char* kPlayer = "org.example.player";

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    platform::testing::FakeBackground scriptWorker;
    platform::testing::FakeScriptRunner scripts;
    AppleScriptRunner runner{
        std::make_unique<DefaultAppleScriptExecutor>(scripts, scriptWorker, [] { return true; }), loop};
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakeHttpClient http;
    SolidImageCodec codec;
    platform::testing::FakeMediaSession session{loop};
    InMemorySettings settings;
    std::unique_ptr<AudioMediaService> service;

    struct Options {
        bool withSettings = true;
        bool withAdapter = true;
        bool musicModuleEnabled = true;
        // Off: the cover colours wait until the test runs the background.
        bool immediateBackground = true;
        bool canFetchArtwork = false;
    };

    explicit AudioMediaServiceHarness(Options options) : background(options.immediateBackground) {
        start(options);
    }
    AudioMediaServiceHarness() : AudioMediaServiceHarness(Options{}) {}

    void start(Options options) {
        settings.edit([&](TavrinSettings& s) { s.enableMusicModule = options.musicModuleEnabled; });
        std::optional<MediaRemoteAdapterLocation> location;
        if (options.withAdapter) {
            location = MediaRemoteAdapterLocation{"/opt/tavrin/tavrin-mpris-adapter"};
        }
        auto source = std::make_unique<MediaRemoteSource>(
            options.withAdapter, location, session, loop, codec, background,
            [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
        service = std::make_unique<AudioMediaService>(AudioMediaService::Dependencies{
            .runLoop = loop,
            .clock = clock,
            .scriptRunner = runner,
            .workspace = workspace,
            .http = http,
            .codec = codec,
            .background = background,
            .settingsManager = options.withSettings ? &settings : nullptr,
            .canFetchArtwork = [allowed = options.canFetchArtwork] { return allowed; },
            .defaults = nullptr,
            .source = std::move(source)});
        loop.runPending();
    }

    AudioMediaService& s() { return *service; }

    std::vector<std::shared_ptr<platform::testing::FakeChildProcess>> streams() const {
        return session.runningWithVerb("stream");
    }
    // The arguments of every one-shot run with `verb` ("send", "seek", "get").
    std::vector<std::vector<std::string>> runs(const std::string& verb) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& child : session.childrenWithVerb(verb)) {
            out.push_back(child->command.arguments);
        }
        return out;
    }

    // Seconds since 1970, the adapter's clock.
    double epoch() const { return clock.now() + platform::kSecondsFrom1970To2001; }

    // One complete record from the stream.
    void report(const nlohmann::json& payload) {
        auto live = streams();
        ASSERT_FALSE(live.empty()) << "no adapter stream runs";
        live.back()->print(nlohmann::json{{"type", "data"}, {"diff", false}, {"payload", payload}}.dump() +
                           "\n");
        loop.runPending();
    }

    // A track of the example player, reported as valid now.
    nlohmann::json track(const std::string& title, bool playing, double elapsed, double duration = 200,
                         const std::string& artist = "Artista") const {
        return {{"title", title},
                {"artist", artist},
                {"bundleIdentifier", kPlayer},
                {"playing", playing},
                {"playbackRate", playing ? 1.0 : 0.0},
                {"elapsedTimeMicros", elapsed * 1e6},
                {"durationMicros", duration * 1e6},
                {"timestampEpochMicros", epoch() * 1e6}};
    }
    void reportTrack(const std::string& title, bool playing, double elapsed, double duration = 200) {
        report(track(title, playing, elapsed, duration));
    }

    // The streaming player runs (on the bus, as the workspace lists players).
    void spotifyRuns() {
        workspace.running.push_back(
            platform::RunningApplication{.bundleIdentifier = TrackInfo::kSpotifyBundleIdentifier,
                                         .localizedName = "Spotify",
                                         .bundleURL = std::nullopt,
                                         .isHidden = false,
                                         .handle = "org.mpris.MediaPlayer2.spotify"});
    }

    // Runs the scripts waiting in the worker, and those queued behind them,
    // and delivers their answers.
    void runScripts() {
        loop.runPending();
        while (scriptWorker.pending() > 0) {
            scriptWorker.runAll();
            loop.runPending();
        }
    }
    std::vector<platform::PlayerOperation> operations() const {
        std::vector<platform::PlayerOperation> out;
        for (const auto& request : scripts.requests()) {
            out.push_back(request.operation);
        }
        return out;
    }

    double clockTime() { return service->clock().currentTime().get(); }

    // A report of the streaming player.
    void reportSpotify(const std::string& title, bool playing, double elapsed) {
        auto record = track(title, playing, elapsed);
        record["bundleIdentifier"] = TrackInfo::kSpotifyBundleIdentifier;
        report(record);
    }
};

} // namespace tavrin::testing
