/*
 * Covers the numbers behind the disk ring, from reading a volume to laying out its strokes.
 * CleanerDiskSpace::read takes the capacity of a folder and finds the volume's name in a mount
 * table, and arcs splits the used share into three fractions of the total. The ring layout then
 * trims such fractions to the circle, turns them into angles and plans the strokes for a given
 * size. The capacity is read from a real temporary folder, while the mounts are faked so that the
 * names are predictable.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskRingLayout.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include "Platform/Testing/FakeMountTable.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace fs = std::filesystem;
namespace Layout = CleanerDiskRingLayout;
using Arcs = CleanerDiskSpace::Arcs;

constexpr std::int64_t kGB = 1'000'000'000;

// Arcs are results of floating-point division, so they are compared within a tolerance; the name
// tells which row of the table failed.
void expectArcs(const Arcs& actual, const Arcs& expected, const std::string& name) {
    EXPECT_NEAR(actual.used, expected.used, 1e-12) << name;
    EXPECT_NEAR(actual.selected, expected.selected, 1e-12) << name;
    EXPECT_NEAR(actual.unselected, expected.unselected, 1e-12) << name;
}

// The counts are cut in a fixed order: recoverable to between 0 and used, then selected to between
// 0 and recoverable. With 60 used, 80 recoverable and 10 selected, recoverable becomes 60, which
// leaves 0, 0.10 and 0.50. In the last row the largest and the smallest integer meet, and taking
// one from the other before cutting them would overflow.
TEST(CleanerDiskSpace, ArcsSplitTheUsedShareAndClampTheirCounts) {
    struct Case {
        const char* name;
        std::int64_t total;
        std::int64_t available;
        std::int64_t recoverable;
        std::int64_t selected;
        // In order: what stays used, what is selected, and what could be recovered but is not
        // selected. For 60 used, 5 recoverable and 2 selected that is 55, 2 and 3 of 100.
        Arcs expected;
    };
    const Case cases[] = {
        {"5 of 60 used recoverable, 2 selected", 100 * kGB, 40 * kGB, 5 * kGB, 2 * kGB, {0.55, 0.02, 0.03}},
        {"negative counts count as nothing", 100 * kGB, 40 * kGB, -5 * kGB, -1, {0.60, 0, 0}},
        {"recoverable above used is cut to it", 100 * kGB, 40 * kGB, 80 * kGB, 10 * kGB, {0, 0.10, 0.50}},
        {"selected above recoverable is cut to it", 100 * kGB, 40 * kGB, 5 * kGB, 9 * kGB, {0.55, 0.05, 0}},
        {"a selected count alone, nothing recoverable", 100 * kGB, 40 * kGB, 0, 3 * kGB, {0.60, 0, 0}},
        {"available above total", 100 * kGB, 120 * kGB, 5 * kGB, 2 * kGB, {0, 0, 0}},
        {"a full disk", 100 * kGB, 0, 10 * kGB, 10 * kGB, {0.90, 0.10, 0}},
        {"total 0", 0, 0, 5 * kGB, 2 * kGB, {0, 0, 0}},
        {"negative total", -1, 0, 5, 2, {0, 0, 0}},
        {"counts at the ends of the range",
         100,
         0,
         std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int64_t>::min(),
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const CleanerDiskSpace space{std::nullopt, c.total, c.available};
        const auto arcs = space.arcs(c.recoverable, c.selected);
        expectArcs(arcs, c.expected, c.name);
        // Leaves out the rows where this sum does not apply: a total of 0 or less cannot be
        // divided by, and with more available than the total the share would come out negative
        // while the arcs are 0.
        if (c.total > 0 && c.available <= c.total) {
            EXPECT_NEAR(arcs.used + arcs.selected + arcs.unselected,
                        static_cast<double>(c.total - c.available) / static_cast<double>(c.total), 1e-12)
                << c.name << ": the three always fill the used share";
        }
    }
}

class CleanerDiskSpaceRead : public ::testing::Test {
protected:
    tavrin::testing::TempDir dir;
    // Resolved once, because the temporary folder may itself lie behind a link and the mount paths
    // below are built from this root. The members depend on each other in the order they are
    // declared: dir, then root, then home.
    const fs::path root = fs::canonical(dir.path());
    const fs::path home = [this] {
        fs::create_directories(root / "volume/home/me");
        return root / "volume/home/me";
    }();
};

TEST_F(CleanerDiskSpaceRead, ReadsTheCapacityOfARealFolder) {
    // An empty table keeps the machine's own mounts out of the test, so the capacity is real but
    // no name can be found.
    const platform::testing::FakeMountTable none;
    const auto space = CleanerDiskSpace::read(home, none);
    ASSERT_TRUE(space);
    EXPECT_GT(space->total, 0);
    EXPECT_GE(space->available, 0);
    EXPECT_LE(space->available, space->total);
    EXPECT_EQ(space->name, std::nullopt) << "no mount holds it";

    // A folder that does not exist, like an empty path, gives no reading at all instead of one
    // filled with zeros.
    EXPECT_EQ(CleanerDiskSpace::read(root / "missing", none), std::nullopt);
    EXPECT_EQ(CleanerDiskSpace::read("", none), std::nullopt);
}

// A mount holds the folder only if its path is a whole-component prefix: vol is not a parent of
// volume, though the text starts the same. A mount at inside lies below home and does not hold it
// either. Among those that do, the deepest wins, and its own mount point is the name when it has
// no label, even if a mount above it has one.
TEST_F(CleanerDiskSpaceRead, NamesTheVolumeByTheDeepestMountsLabelElseItsMountPoint) {
    using platform::MountPoint;
    // The type and source are the same for every mount, so the choice can rest on nothing but path
    // and label.
    const auto mountAt = [](fs::path path, std::optional<std::string> label) {
        return MountPoint{
            .path = std::move(path), .fileSystemType = "ext4", .source = "/dev/x", .label = label};
    };
    struct Case {
        const char* name;
        std::vector<MountPoint> mounts;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"the root's label", {mountAt("/", "Root")}, "Root"},
        {"the deeper mount wins, by its label",
         {mountAt("/", "Root"), mountAt(root / "volume", "Data"),
          mountAt(root / "volume/home/me/inside", "No")},
         "Data"},
        {"no label: the mount point",
         {mountAt("/", "Root"), mountAt(root / "volume", std::nullopt)},
         (root / "volume").string()},
        {"an empty label counts as none", {mountAt(root / "volume/", "")}, (root / "volume").string()},
        {"a sibling whose name starts the same holds nothing",
         {mountAt("/", std::nullopt), mountAt(root / "vol", "Sibling")},
         "/"},
    };
    for (const auto& c : cases) {
        const platform::testing::FakeMountTable mounts(c.mounts);
        const auto space = CleanerDiskSpace::read(home, mounts);
        ASSERT_TRUE(space) << c.name;
        EXPECT_EQ(space->name, c.expected) << c.name;
    }
    // A folder reached through a link is named by where it really lies.
    fs::create_directory_symlink(root / "volume/home", root / "home-link");
    const platform::testing::FakeMountTable mounts({mountAt("/", "Root"), mountAt(root / "volume", "Data")});
    // By its literal path this folder lies outside the volume mount and would be named Root, so
    // the link has to be resolved before the mounts are compared.
    EXPECT_EQ(CleanerDiskSpace::read(root / "home-link/me", mounts)->name, "Data");
}

// Fractions run from 0 to 1 around the circle, and angles are in degrees with 90 at the top. The
// start is 90 - 360 * from and the sweep is -360 * (to - from), negative for clockwise. So 0.5 to
// 1.7 is first cut to 0.5 to 1, then starts at 90 - 180 = -90 and sweeps -180.
TEST(CleanerDiskRingLayout, ArcsAreTrimmedAndRunClockwiseFromTheTop) {
    struct Case {
        const char* name;
        double from;
        double to;
        std::optional<Layout::Span> span;
        Layout::Sweep sweep;
    };
    // Comparisons with this value are false, so plain clamping would let it through into the
    // angles; it needs handling of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a quarter from the top", 0, 0.25, Layout::Span{0, 0.25}, {90, -90}},
        {"from a quarter to a half", 0.25, 0.5, Layout::Span{0.25, 0.5}, {0, -90}},
        {"past the full circle stops at it", 0.5, 1.7, Layout::Span{0.5, 1}, {-90, -180}},
        {"below the top starts at it", -0.2, 0.1, Layout::Span{0, 0.1}, {90, -36}},
        {"an end before the start draws nothing", 0.6, 0.4, std::nullopt, {}},
        {"an empty arc draws nothing", 0.3, 0.3, std::nullopt, {}},
        {"beyond the circle altogether", 1.2, 1.5, std::nullopt, {}},
        {"not a number counts as 0", nan, 0.5, Layout::Span{0, 0.5}, {90, -180}},
    };
    for (const auto& c : cases) {
        const auto span = Layout::trim(c.from, c.to);
        EXPECT_EQ(span, c.span) << c.name;
        // A sweep exists only for a span that survived trimming, so rows that draw nothing stop
        // here.
        if (span) {
            EXPECT_EQ(Layout::sweep(*span), c.sweep) << c.name;
        }
    }
}

TEST(CleanerDiskRingLayout, PlansTheArcsTheProgressAndTheInnerRing) {
    // Reduces a plan to the roles of its strokes in order, so one comparison checks both which
    // strokes there are and how they follow each other.
    const auto roles = [](const Layout::Plan& plan) {
        std::vector<Layout::Role> out;
        for (const auto& stroke : plan.arcs) {
            out.push_back(stroke.role);
        }
        return out;
    };
    using R = Layout::Role;
    // The stroke stays inside the square; the inner circle lies half a line
    // and 10 more inside the track's.
    const auto arcs = Layout::plan(200, 240, 18, {.arcs = {0.5, 0.1, 0.2}});
    // The smaller side sets the radius: 200 / 2 less half the line of 18 gives 91, while the
    // centre is the middle of the full 200 by 240 area.
    EXPECT_EQ(arcs.outer, (Layout::Circle{100, 120, 91}));
    EXPECT_EQ(arcs.inner.radius, 91 - 19);
    EXPECT_EQ(roles(arcs), (std::vector{R::used, R::selected, R::unselected}));
    // The arcs lie end to end, each starting where the one before stops: 0.5 to 0.6, then 0.6 to
    // 0.8.
    EXPECT_EQ(arcs.arcs[1].span, (Layout::Span{0.5, 0.6}));
    EXPECT_EQ(arcs.arcs[2].span, (Layout::Span{0.6, 0.8}));
    // Flat ends let neighbouring arcs meet exactly, where round ones would reach over the joint.
    // The progress stroke below stands alone and is rounded.
    EXPECT_FALSE(arcs.arcs[0].roundCap);

    EXPECT_TRUE(Layout::plan(200, 200, 18, {}).arcs.empty()) << "three zeros draw the track alone";
    EXPECT_TRUE(Layout::plan(200, 200, 18, {.arcs = {0.5, 0, 0}, .scanShare = 1}).arcs.empty())
        << "a progress of 0 hides the arcs and draws nothing itself";

    const auto scanning =
        Layout::plan(200, 200, 18, {.arcs = {0.5, 0.1, 0.2}, .progress = 1.4, .scanShare = 1});
    ASSERT_EQ(roles(scanning), (std::vector{R::progress}));
    // A progress of 1.4 is cut to one full turn instead of running over its own start.
    EXPECT_EQ(scanning.arcs[0].span, (Layout::Span{0, 1}));
    EXPECT_TRUE(scanning.arcs[0].roundCap);

    // Half way through the switch both fade; the inner ring fades in with
    // its own track under its share.
    const auto fading = Layout::plan(
        200, 200, 18,
        {.arcs = {0.5, 0, 0}, .progress = 0.3, .scanShare = 0.5, .share = 0.4, .innerShown = 0.5});
    EXPECT_EQ(roles(fading), (std::vector{R::used, R::progress, R::innerTrack, R::innerShare}));
    for (const auto& stroke : fading.arcs) {
        // One half is the point where fading out and fading in have the same value, so a single
        // number fits the arcs, the progress and the inner ring alike.
        EXPECT_DOUBLE_EQ(stroke.opacity, 0.5);
    }
    EXPECT_TRUE(fading.arcs[2].onInnerCircle);
    EXPECT_EQ(fading.arcs[2].lineWidth, Layout::kInnerLineWidth);

    // A width of 0 leaves no radius to draw on, so even a full used share plans no strokes,
    // whatever the height.
    EXPECT_TRUE(Layout::plan(0, 200, 18, {.arcs = {1, 0, 0}}).arcs.empty()) << "no room";
}

} // namespace
