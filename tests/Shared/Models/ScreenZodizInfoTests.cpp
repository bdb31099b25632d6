/*
 * Checks how a display record is named, stored and compared, and the rectangle arithmetic behind
 * its frame. The helper screen varies only the id, the UUID and the display number, the three
 * inputs persistentID chooses between. The geometry test uses platform::Rect by itself.
 */
#include "Platform/Geometry.h"
#include "Shared/Models/ScreenZodizInfo.h"

#include <gtest/gtest.h>

namespace {

ScreenZodizInfo screen(std::string id, std::optional<std::string> uuid, std::optional<std::uint32_t> number) {
    return ScreenZodizInfo(std::move(id), std::move(uuid), number, "Built-in Display", {0, 0, 1512, 982}, 38,
                           true, 185, 38, true);
}

TEST(ScreenZodizInfo, PersistentIDPrefersTheUUIDThenTheDisplayNumber) {
    struct Case {
        ScreenZodizInfo info;
        std::string expected;
    };
    // A UUID that is not empty wins, then "display_" with the number, then the id. An empty UUID
    // counts as missing. 4294967295 is the largest unsigned 32-bit number and must not come out as
    // -1.
    const Case cases[] = {
        {screen("anything", "37D8832A-2D66-02CA-B9F7-8F30A301B230", 5),
         "37D8832A-2D66-02CA-B9F7-8F30A301B230"},
        {screen("display_5", "", 5), "display_5"},
        {screen("display_7", std::nullopt, 7), "display_7"},
        // The id is ignored once there is a number to name the display by.
        {screen("screen_1", std::nullopt, 4294967295u), "display_4294967295"},
        {screen("screen_2", std::nullopt, std::nullopt), "screen_2"},
        {screen("screen_3", "", std::nullopt), "screen_3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.info.persistentID(), c.expected) << c.info.id;
    }
}

TEST(ScreenZodizInfo, StoresItsFieldsUnchangedAndComparesThemAll) {
    const ScreenZodizInfo info("display_2", std::nullopt, 2, "DELL U2720Q", {-1920, 120.5, 1920, 1080}, 0,
                               false, 185, 32, false);
    EXPECT_EQ(info.frame, (platform::Rect{-1920, 120.5, 1920, 1080}));
    EXPECT_EQ(info.directDisplayID, 2u);
    EXPECT_EQ(info.physicalZodizHeight, 32);

    auto renamed = info;
    renamed.localizedName = "DELL U2720Q (2)";
    EXPECT_NE(renamed, info);
    auto moved = info;
    moved.frame.y = 0;
    EXPECT_NE(moved, info);
    EXPECT_EQ(ScreenZodizInfo(info), info);
}

TEST(Geometry, EdgesAreInGlobalCoordinatesWithYUp) {
    // The origin is the lower left corner: maxX is -1920 + 1920 = 0, maxY is 120 + 1080 = 1200,
    // and midY is 120 + 540 = 660.
    const platform::Rect frame{-1920, 120, 1920, 1080};
    EXPECT_EQ(frame.minX(), -1920);
    EXPECT_EQ(frame.maxX(), 0);
    EXPECT_EQ(frame.midX(), -960);
    EXPECT_EQ(frame.minY(), 120);
    EXPECT_EQ(frame.maxY(), 1200); // the top edge
    EXPECT_EQ(frame.midY(), 660);
    EXPECT_EQ(platform::Rect::make(frame.origin(), frame.size()), frame);

    // Negative sizes extend left and down from the origin, so x runs from 50 to 100 and y from 80
    // to 100.
    const platform::Rect flipped{100, 100, -50, -20};
    EXPECT_EQ(flipped.minX(), 50);
    EXPECT_EQ(flipped.maxY(), 100);

    // Screens laid side by side never both claim their shared edge.
    const platform::Rect right{0, 0, 1512, 982};
    // Minimum edges belong to a rectangle and maximum edges do not, so x = 0 falls in right alone.
    // By the same rule a rectangle of zero width does not contain even its origin.
    EXPECT_TRUE(right.contains({0, 500}));
    EXPECT_FALSE(frame.contains({0, 500}));
    EXPECT_FALSE(right.contains({1512, 500}));
    EXPECT_FALSE((platform::Rect{0, 0, 0, 10}).contains({0, 0}));
}

} // namespace
