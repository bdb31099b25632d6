/*
 * Checks the disk card as a whole: Rules::card takes one set of inputs and returns the header, the
 * ring and the legend together. The inputs are the disk reading, the scan state, whether a result
 * is shown and the bytes that can be freed now. A running scan takes over the ring's value and
 * caption, then the reading decides, and without either a dash stands in. The legend follows its
 * own rules for the same inputs, which is why it has a separate table.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskCardRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = CleanerDiskCardRules;

// A decimal gigabyte, so that round multiples print as round texts such as 40.0 GB.
constexpr std::int64_t kGB = 1'000'000'000;
// Spelled out as UTF-8 bytes, so the comparison does not depend on the encoding the source is read
// with.
const std::string kDash = "\xE2\x80\x94";

// 100 GB with 40 GB left: 60 GB used.
CleanerDiskSpace disk(std::optional<std::string> name = "Home") {
    return {std::move(name), 100 * kGB, 40 * kGB};
}

// With 60 of 100 GB used and 5 GB to free, the arcs are 0.55 and 0.05. A scan or a shown result
// holds them at 0.6 and 0, whatever nowBytes says, and 80 GB to free is cut to the 60 GB in use,
// which gives 0 and 0.6.
TEST(CleanerDiskCardRules, TheRingFollowsTheScanThenTheReading) {
    tavrin::testing::EnglishTexts texts;
    struct Ring {
        CleanerDiskSpace::Arcs arcs;
        // Set only while scanning. It is kept apart from the arcs, so a scan without a disk
        // reading can still show its progress.
        std::optional<double> scanProgress;
        std::string value;
        std::string caption;
        // Speaks of the whole used space, 60.0 GB, even where the arcs split off a part that can
        // be freed. Without a reading it is down to the word Disk.
        std::string accessibilityText;
    };
    struct Case {
        const char* name;
        Rules::Inputs inputs;
        Ring ring;
    };
    const Case cases[] = {
        {"a scan comes before everything, its arcs held at the bare disk",
         {.disk = disk(), .hasScanned = true, .isScanning = true, .scanProgress = 0.42, .nowBytes = 5 * kGB},
         {{0.6, 0, 0}, 0.42, "42%", "scanning", "Disk: 60.0 GB used of 100.0 GB"}},
        {"a scan without a reading",
         {.disk = std::nullopt, .isScanning = true, .scanProgress = 0.5},
         {{}, 0.5, "50%", "scanning", "Disk"}},
        {"no reading, no scan: the track alone",
         {.disk = std::nullopt, .hasScanned = true, .nowBytes = 5 * kGB},
         {{}, std::nullopt, kDash, "size unknown", "Disk"}},
        {"a reading: what can go now is the accent arc",
         {.disk = disk(), .hasScanned = true, .nowBytes = 5 * kGB},
         {{0.55, 0.05, 0}, std::nullopt, "40.0 GB", "free of 100.0 GB", "Disk: 60.0 GB used of 100.0 GB"}},
        {"before a scan the plan's bytes still draw",
         {.disk = disk(), .hasScanned = false, .nowBytes = 5 * kGB},
         {{0.55, 0.05, 0}, std::nullopt, "40.0 GB", "free of 100.0 GB", "Disk: 60.0 GB used of 100.0 GB"}},
        {"a result shown frees nothing more",
         {.disk = disk(), .hasScanned = true, .showsResult = true, .nowBytes = 5 * kGB},
         {{0.6, 0, 0}, std::nullopt, "40.0 GB", "free of 100.0 GB", "Disk: 60.0 GB used of 100.0 GB"}},
        {"more to free than is used stops at the used share",
         {.disk = disk(), .hasScanned = true, .nowBytes = 80 * kGB},
         {{0, 0.6, 0}, std::nullopt, "40.0 GB", "free of 100.0 GB", "Disk: 60.0 GB used of 100.0 GB"}},
    };
    // The arcs come from divisions and are compared with a tolerance, while the texts have to
    // match exactly.
    for (const auto& c : cases) {
        const auto ring = Rules::card(c.inputs).ring;
        EXPECT_NEAR(ring.arcs.used, c.ring.arcs.used, 1e-9) << c.name;
        EXPECT_NEAR(ring.arcs.selected, c.ring.arcs.selected, 1e-9) << c.name;
        // Expected to be 0 in each row: the card draws what can be freed as the selected arc and
        // leaves nothing over for this one.
        EXPECT_NEAR(ring.arcs.unselected, c.ring.arcs.unselected, 1e-9) << c.name;
        EXPECT_EQ(ring.scanProgress, c.ring.scanProgress) << c.name;
        EXPECT_EQ(ring.value, c.ring.value) << c.name;
        EXPECT_EQ(ring.caption, c.ring.caption) << c.name;
        EXPECT_EQ(ring.accessibilityText, c.ring.accessibilityText) << c.name;
    }
}

// Used and freeable are worked out separately. Before a scan the legend says Not scanned, yet used
// is already 60 - 5 = 55 GB. With 80 GB to free, used stops at 0 KB instead of going negative,
// while the freeable figure still reads 80.0 GB and is not cut as the arc is.
TEST(CleanerDiskCardRules, TheLegendCountsWhatStaysUsedAndSaysWhenNothingIsScanned) {
    tavrin::testing::EnglishTexts texts;
    struct Case {
        const char* name;
        Rules::Inputs inputs;
        // What would remain after freeing, not what is used now. It is empty without a reading,
        // unlike freeable, which needs no disk to be known.
        std::optional<std::string> used;
        std::string freeable;
        // True just for a scanned state with more than zero bytes to free, so neither 0 KB nor Not
        // scanned is set in the accent.
        bool accent;
        std::optional<std::string> free;
    };
    const Case cases[] = {
        {"ready",
         {.disk = disk(), .hasScanned = true, .nowBytes = 5 * kGB},
         "55.0 GB",
         "5.0 GB",
         true,
         "40.0 GB"},
        {"not scanned: no figure, even with a plan",
         {.disk = disk(), .hasScanned = false, .nowBytes = 5 * kGB},
         "55.0 GB",
         "Not scanned",
         false,
         "40.0 GB"},
        {"scanning: the whole used space",
         {.disk = disk(), .hasScanned = true, .isScanning = true, .nowBytes = 5 * kGB},
         "60.0 GB",
         "Not scanned",
         false,
         "40.0 GB"},
        {"a result: zero, not in the accent",
         {.disk = disk(), .hasScanned = true, .showsResult = true, .nowBytes = 5 * kGB},
         "60.0 GB",
         "0 KB",
         false,
         "40.0 GB"},
        {"nothing to free", {.disk = disk(), .hasScanned = true}, "60.0 GB", "0 KB", false, "40.0 GB"},
        {"more than is used",
         {.disk = disk(), .hasScanned = true, .nowBytes = 80 * kGB},
         "0 KB",
         "80.0 GB",
         true,
         "40.0 GB"},
        {"no reading",
         {.disk = std::nullopt, .hasScanned = true, .nowBytes = 5 * kGB},
         std::nullopt,
         "5.0 GB",
         true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto card = Rules::card(c.inputs);
        EXPECT_EQ(card.used, c.used) << c.name;
        EXPECT_EQ(card.freeable, c.freeable) << c.name;
        EXPECT_EQ(card.freeableIsAccent, c.accent) << c.name;
        EXPECT_EQ(card.free, c.free) << c.name;
    }
}

TEST(CleanerDiskCardRules, TheHeaderNamesTheVolumeOrFallsBack) {
    tavrin::testing::EnglishTexts texts;
    // Inputs that are not named keep their defaults, so this also shows that the header needs
    // neither a scan nor any bytes to free.
    EXPECT_EQ(Rules::card({.disk = disk()}).title, "Home");
    EXPECT_EQ(Rules::card({.disk = disk()}).size, "100.0 GB");
    EXPECT_EQ(Rules::card({.disk = disk(std::nullopt)}).title, "Disk") << "a volume without a name";
    EXPECT_EQ(Rules::card({.disk = disk(std::nullopt)}).size, "100.0 GB") << "still sized";
    // Without a disk the title falls back as it does for a nameless volume, but here the size is
    // missing too.
    EXPECT_EQ(Rules::card({}).title, "Disk");
    EXPECT_EQ(Rules::card({}).size, std::nullopt);
}

} // namespace
