#include "Features/Cleaner/DiskMap/Layout/DiskMapFormat.h"

#include "Features/Cleaner/DiskMap/Layout/DiskMapShareBarLayout.h"
#include "Shared/Utilities/TavrinNumberFormat.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(DiskMapFormat, ShareShowsAtMostOneFractionDigitRoundedHalfToEven) {
    tavrin::testing::EnglishTexts texts;
    const struct {
        std::int64_t bytes;
        std::int64_t total;
        const char* expected;
    } cases[] = {
        {1234, 10000, "12.3%"},
        {5000, 10000, "50%"},
        {10000, 10000, "100%"},
        // No threshold: below half a tenth of a percent it reads as zero.
        {4, 10000, "0%"},
        {0, 10000, "0%"},
        {25, 10000, "0.2%"},
        {35, 10000, "0.4%"},
        {3, 10000, "0%"},
        {6, 10000, "0.1%"},
        // A child rescanned larger than the total it is measured in.
        {123456789, 100000, "123,456.8%"},
        {7, 0, "0%"},
        {7, -5, "0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskMapFormat::share(c.bytes, c.total), c.expected) << c.bytes << " of " << c.total;
    }
    EXPECT_EQ(DiskMapFormat::share(7, 0), locPercent(0.0, texts.locale));
}

TEST(DiskMapFormat, ShareFollowsTheLocale) {
    const platform::Locale spanish("es_ES");
    EXPECT_EQ(DiskMapFormat::share(1234, 10000, spanish), locPercent(0.12, spanish).replace(0, 2, "12,3"));
    EXPECT_EQ(DiskMapFormat::share(5000, 10000, spanish), locPercent(0.5, spanish));
    // The English one again after the Spanish: the formatter kept per
    // thread follows the locale asked for.
    EXPECT_EQ(DiskMapFormat::share(1234, 10000, platform::Locale("en_US")), "12.3%");
}

TEST(DiskMapShareBarLayout, HomeIsSolidAndTheRestOfTheUsedSpaceFaded) {
    const struct {
        const char* what;
        std::int64_t home;
        CleanerDiskSpace disk;
        DiskMapShareBarLayout::Widths expected;
    } cases[] = {
        {"a usual volume", 250, {std::nullopt, 1000, 400}, {120, 50}},
        {"more available than the total", 100, {std::nullopt, 1000, 1500}, {20, 20}},
        {"home counted larger than the used space", 800, {std::nullopt, 1000, 400}, {160, 160}},
        {"home larger than the volume", 5000, {std::nullopt, 1000, 400}, {200, 200}},
        {"an empty home", 0, {std::nullopt, 1000, 400}, {120, 0}},
        // Divided by 1: any byte fills the bar.
        {"a volume of one byte", 1, {std::nullopt, 1, 0}, {200, 200}},
        {"a volume of no bytes", 0, {std::nullopt, 0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskMapShareBarLayout::widths(c.home, c.disk, 200), c.expected) << c.what;
    }
}

} // namespace
