/*
 * Checks a small store of cover images keyed by identifier, title and artist, which keeps at most
 * eight entries with the newest at the back. The tests fill it through remember and read it
 * through artwork, which gives null when no key matches.
 */
#include "Features/Zodiz/Music/Services/ArtworkMemory.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new object, so the tests can tell images apart by pointer although their
// contents are the same.
std::shared_ptr<const platform::RGBAImage> picture() {
    return std::make_shared<const platform::RGBAImage>();
}

TrackInfo track(const std::string& title, std::optional<std::string> bundleIdentifier = "com.apple.Music") {
    TrackInfo t;
    t.title = title;
    t.artist = "Band";
    t.bundleIdentifier = std::move(bundleIdentifier);
    return t;
}

TEST(ArtworkMemoryTest, KeysJoinIdentifierTitleAndArtist) {
    EXPECT_EQ(ArtworkMemory::key("com.apple.Music", "Song", "Band"), "com.apple.Music|Song|Band");
    // A missing identifier leaves the first part empty but keeps its separator.
    EXPECT_EQ(ArtworkMemory::key(std::nullopt, "Song", "Band"), "|Song|Band");
}

TEST(ArtworkMemoryTest, KeepsTheNewestEightAndMovesARememberedTrackToTheEnd) {
    ArtworkMemory memory;
    std::vector<std::shared_ptr<const platform::RGBAImage>> images;
    for (int i = 0; i < 8; ++i) {
        images.push_back(picture());
        memory.remember(images.back(), track("T" + std::to_string(i)));
    }
    // T0 again: moved to the newest place, with its new image, not duplicated.
    const auto again = picture();
    // The order is now T1 to T7, then T0.
    memory.remember(again, track("T0"));
    ASSERT_EQ(memory.entries.size(), 8U);
    EXPECT_EQ(memory.entries.back().key, "com.apple.Music|T0|Band");
    EXPECT_EQ(memory.artwork("com.apple.Music", "T0", "Band"), again);

    // A ninth track drops the oldest, which is now T1.
    memory.remember(picture(), track("T8"));
    ASSERT_EQ(memory.entries.size(), 8U);
    EXPECT_EQ(memory.artwork("com.apple.Music", "T1", "Band"), nullptr);
    // T2 to T7, T0 and T8 are left, so only one entry went.
    EXPECT_EQ(memory.artwork("com.apple.Music", "T2", "Band"), images[2]);
    EXPECT_NE(memory.artwork("com.apple.Music", "T0", "Band"), nullptr);
}

TEST(ArtworkMemoryTest, ATrackWithoutIdentifierMatchesOnlyEntriesWithoutOne) {
    ArtworkMemory memory;
    const auto withId = picture();
    const auto withoutId = picture();
    memory.remember(withId, track("Song"));
    // A missing identifier is not a wildcard: it does not find the entry stored under
    // com.apple.Music.
    EXPECT_EQ(memory.artwork(std::nullopt, "Song", "Band"), nullptr);
    memory.remember(withoutId, track("Song", std::nullopt));
    EXPECT_EQ(memory.artwork(std::nullopt, "Song", "Band"), withoutId);
    EXPECT_EQ(memory.artwork("com.apple.Music", "Song", "Band"), withId);
    // Titles match by exact case.
    EXPECT_EQ(memory.artwork("com.apple.Music", "song", "Band"), nullptr);
}

} // namespace
