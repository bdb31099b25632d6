/*
 * Takes the cover fetcher through its whole path with fakes: fetchIfNeeded() asks the player for a
 * cover address, requests it over HTTP, decodes the body and hands the image to onArtwork together
 * with its track. The steps are linked by the run loop, so a test calls settle() before it looks
 * at http.requests and again after respond(). The state to watch is lastFetchedKey(): title and
 * artist joined by a hyphen once a track counts as fetched, and empty after a failed download or a
 * reset.
 */
#include "Features/Zodiz/Music/Services/MusicArtworkFetcher.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeHttpClient.h"
#include "StreamingPlayerStub.h"

#include <gtest/gtest.h>

namespace {

using platform::HttpResult;
using platform::testing::FakeBackground;
using platform::testing::FakeHttpClient;
using platform::testing::ManualRunLoop;
using tavrin::testing::StreamingPlayerRig;
using Outcome = platform::HttpResult::Outcome;

constexpr const char* kCover = "https://i.scdn.co/image/ab67616d0000b273";

// Bytes that begin with "img" are a picture; anything else is not.
class TestCodec final : public platform::ImageCodec {
public:
    std::optional<platform::RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        // The length is tested first, because begin() + 3 would run past the end of a shorter
        // body.
        if (bytes.size() < 3 || std::string(bytes.begin(), bytes.begin() + 3) != "img") {
            return std::nullopt;
        }
        // Echoes the requested size, so a test can check which side the fetcher asked for. The
        // cast comes first so that the product is computed in std::size_t and not in int.
        return platform::RGBAImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    }
    std::optional<platform::RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        return decodeScaled(bytes, width, height);
    }
};

// Builds a response that passes if the status is 200: a matching announced length and a trusted
// final address. A failure case then changes a single field, which shows that this field alone
// causes the refusal.
HttpResult answer(const std::string& body, int status = 200, std::string finalURL = kCover) {
    HttpResult result;
    result.outcome = status == 200 ? Outcome::completed : Outcome::unexpectedStatus;
    result.statusCode = status;
    result.finalURL = std::move(finalURL);
    result.announcedLength = static_cast<std::int64_t>(body.size());
    result.body.assign(body.begin(), body.end());
    return result;
}

TrackInfo spotifyTrack(const std::string& title = "Song") {
    TrackInfo track;
    track.title = title;
    track.artist = "Band";
    track.bundleIdentifier = "com.spotify.client";
    track.appType.kind = MusicAppType::Kind::spotify;
    return track;
}

class MusicArtworkFetcherTest : public ::testing::Test {
protected:
    MusicArtworkFetcherTest() {
        rig.player->artUrl = kCover;
        // The body runs after the members are initialised, so the fetcher declared below can
        // already be used here.
        fetcher.onArtwork = [this](std::shared_ptr<const platform::RGBAImage> image, const TrackInfo& track) {
            delivered.emplace_back(std::move(image), track.title);
        };
    }

    void settle() { loop.runPending(); }

    ManualRunLoop loop;
    StreamingPlayerRig rig{loop};
    FakeHttpClient http;
    TestCodec codec;
    FakeBackground background{/*immediate=*/true};
    bool allowed = true;
    // The gate is a lambda that reads the member when it is called, so a test can flip allowed
    // after construction. The fetcher is built from the members above and has to stay below them.
    MusicArtworkFetcher fetcher{rig.bridge, http, codec, background, loop, [this] { return allowed; }};
    std::vector<std::pair<std::shared_ptr<const platform::RGBAImage>, std::string>> delivered;
};

TEST_F(MusicArtworkFetcherTest, DownloadsTheStreamingPlayersCoverOverATrustedRequest) {
    fetcher.fetchIfNeeded(spotifyTrack());
    settle();
    ASSERT_EQ(http.requests.size(), 1U);
    const auto& request = http.requests[0]->request;
    EXPECT_EQ(request.url, kCover);
    EXPECT_EQ(request.requiredStatus, 200);
    // Equals 5 * 1024 * 1024 bytes.
    EXPECT_EQ(request.maximumBytes, 5'242'880U);
    EXPECT_EQ(request.timeoutSeconds, 15);
    ASSERT_TRUE(request.allowRedirect);
    // A redirect may go to another host of the same cover domain but not to a foreign one.
    EXPECT_TRUE(request.allowRedirect("https://mosaic.scdn.co/x"));
    EXPECT_FALSE(request.allowRedirect("https://evil.example/x"));

    http.respond(0, answer("img-bytes"));
    settle();
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_EQ(delivered[0].first->width, MusicArtworkFetcher::kArtworkSide);
    EXPECT_EQ(delivered[0].second, "Song");
    EXPECT_EQ(fetcher.lastFetchedKey(), "Song-Band");
}

// The number of requests tells the story: the first download is no picture and leaves the track
// unfetched, the second succeeds, the third call is skipped because the track is fetched and has a
// cover, and the fourth asks again because the cover is gone.
TEST_F(MusicArtworkFetcherTest, FetchesAStreamingTrackUntilOneFetchSucceeded) {
    auto track = spotifyTrack();
    // A track with a cover from the media session is still fetched once.
    track.artwork = std::make_shared<const platform::RGBAImage>();
    fetcher.fetchIfNeeded(track);
    settle();
    http.respond(0, answer("not a picture"));
    settle();
    fetcher.fetchIfNeeded(track);
    settle();
    http.respond(1, answer("img"));
    settle();
    ASSERT_EQ(http.requests.size(), 2U);
    EXPECT_EQ(delivered.size(), 1U);
    // Now fetched and carrying a cover: nothing more.
    fetcher.fetchIfNeeded(track);
    settle();
    EXPECT_EQ(http.requests.size(), 2U);
    // Without a cover it is asked again.
    track.artwork = nullptr;
    fetcher.fetchIfNeeded(track);
    settle();
    EXPECT_EQ(http.requests.size(), 3U);
}

TEST_F(MusicArtworkFetcherTest, EndsSilentlyOnAnyFailure) {
    struct Case {
        const char* name;
        std::optional<std::string> artUrl;
        // Empty when the address must be turned down before a request is made; the loop below then
        // expects no request at all.
        std::optional<HttpResult> response;
    };
    auto refused = answer("img", 301);
    refused.outcome = Outcome::redirectRefused;
    auto tooLarge = answer("img");
    tooLarge.outcome = Outcome::tooLarge;
    auto timedOut = answer("");
    timedOut.outcome = Outcome::timedOut;
    auto elsewhere = answer("img", 200, "https://evil.example/x");
    auto announced = answer("img");
    // More than the cap of 5'242'880 although the body has three bytes, so the announced length
    // alone has to be enough for a refusal.
    announced.announcedLength = 6'000'000;
    const Case cases[] = {
        {"no address", std::nullopt, std::nullopt},
        {"untrusted address", "https://evil.example/cover.jpg", std::nullopt},
        {"plain http", "http://i.scdn.co/image/x", std::nullopt},
        {"redirect refused", kCover, refused},
        {"status 404", kCover, answer("img", 404)},
        {"over the cap", kCover, tooLarge},
        {"announced over the cap", kCover, announced},
        {"timed out", kCover, timedOut},
        {"final address untrusted", kCover, elsewhere},
        {"not a picture", kCover, answer("<html>")},
    };
    for (const auto& c : cases) {
        // The fetcher and the request list start afresh for each case, so index 0 is that case's
        // request. The delivered list is not cleared: a single wrong delivery fails its own case
        // and those after it.
        fetcher.reset();
        http.requests.clear();
        rig.player->artUrl = c.artUrl;
        fetcher.fetchIfNeeded(spotifyTrack());
        settle();
        EXPECT_EQ(http.requests.size(), c.response ? 1U : 0U) << c.name;
        if (c.response && !http.requests.empty()) {
            http.respond(0, *c.response);
            settle();
        }
        EXPECT_TRUE(delivered.empty()) << c.name;
        EXPECT_EQ(fetcher.lastFetchedKey(), "") << c.name;
    }
}

TEST_F(MusicArtworkFetcherTest, AReplacedOrResetDownloadDeliversNothing) {
    fetcher.fetchIfNeeded(spotifyTrack("First"));
    settle();
    fetcher.fetchIfNeeded(spotifyTrack("Second"));
    settle();
    ASSERT_EQ(http.requests.size(), 2U);
    EXPECT_TRUE(http.requests[0]->cancelled);
    // A cancelled request no longer accepts a response, so the first track's cover cannot arrive
    // under the second track's title.
    EXPECT_FALSE(http.respond(0, answer("img")));
    http.respond(1, answer("img"));
    settle();
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_EQ(delivered[0].second, "Second");

    fetcher.fetchIfNeeded(spotifyTrack("Third"));
    settle();
    fetcher.reset();
    // Index 2, since the request list keeps the cancelled and finished ones: First, Second, Third.
    EXPECT_TRUE(http.requests[2]->cancelled);
    EXPECT_FALSE(fetcher.isFetching());
    EXPECT_EQ(fetcher.lastFetchedKey(), "");
}

TEST_F(MusicArtworkFetcherTest, AsksTheMusicAppOncePerTrackAndOnlyWithoutACover) {
    TrackInfo track;
    track.title = "Song";
    track.artist = "Band";
    track.bundleIdentifier = "com.apple.Music";
    track.appType.kind = MusicAppType::Kind::appleMusic;

    fetcher.fetchIfNeeded(track);
    settle();
    EXPECT_EQ(fetcher.lastFetchedKey(), "Song-Band");
    // Its answer (none here: the app does not exist on this system) is final for the track.
    EXPECT_TRUE(delivered.empty());
    // Empties the key, so that finding it empty at the end proves the track with a cover was left
    // alone.
    fetcher.reset();
    track.artwork = std::make_shared<const platform::RGBAImage>();
    fetcher.fetchIfNeeded(track);
    EXPECT_EQ(fetcher.lastFetchedKey(), "") << "a track with a cover was asked";
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(MusicArtworkFetcherTest, FetchesNothingForOtherSourcesOrWhenNotAllowed) {
    TrackInfo browser;
    browser.title = "Video";
    browser.bundleIdentifier = "org.mozilla.firefox";
    browser.appType = {MusicAppType::Kind::browser, "Firefox", ""};
    fetcher.fetchIfNeeded(browser);
    settle();
    allowed = false;
    fetcher.fetchIfNeeded(spotifyTrack());
    settle();
    EXPECT_TRUE(http.requests.empty());
    // Not even the cover address was asked for: the kind of source and the gate are checked before
    // the player is.
    EXPECT_TRUE(rig.player->requests.empty());
    EXPECT_EQ(fetcher.lastFetchedKey(), "");
}

TEST_F(MusicArtworkFetcherTest, AFetcherThatIsGoneReceivesNothing) {
    auto owned =
        std::make_unique<MusicArtworkFetcher>(rig.bridge, http, codec, background, loop, [] { return true; });
    bool called = false;
    owned->onArtwork = [&](auto, const TrackInfo&) { called = true; };
    owned->fetchIfNeeded(spotifyTrack());
    // Destroyed before the loop runs, so the player's answer finds no fetcher and no download
    // starts. The fixture's own fetcher stays idle in this test, which makes the empty request
    // list conclusive.
    owned.reset();
    settle();
    EXPECT_TRUE(http.requests.empty());
    EXPECT_FALSE(called);
}

} // namespace
