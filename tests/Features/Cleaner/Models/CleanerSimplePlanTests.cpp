/*
 * Checks, row by row, how the plan sorts scanned items into what can be cleaned now, what waits
 * for an app to quit and what is left for review. Each row gives the items, the apps running now
 * and the whole expected plan, and one test runs them all. That test also checks that the lines
 * add up to the totals. Expected totals are typed by hand, so a row does not repeat the arithmetic
 * it is testing.
 */
#include "Features/Cleaner/Models/CleanerSimplePlan.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using C = CleanerCategory;
using Group = CleanerSimplePlan::Group;
using Line = CleanerSimplePlan::Line;
using Review = CleanerSimplePlan::Review;
using Texts = std::vector<std::string>;

constexpr auto safe = CleanupRisk::safe;
constexpr bool chosen = true;

// The id also serves as the name and the end of the path, so the ids in an expected plan point
// straight back to their items. Apps running at scan time are kept apart from the owners because
// the rows test that difference.
CleanerItem item(const std::string& id, CleanerCategory category, std::int64_t size, CleanupRisk risk = safe,
                 Texts owners = {}, Texts runningAtScan = {}, bool selected = false) {
    const bool running = !runningAtScan.empty();
    return CleanerItem(id, id, std::nullopt, {}, "/h/.cache/" + id, size, category, selected, std::nullopt,
                       risk, true, running, std::nullopt, std::move(runningAtScan), std::move(owners));
}

// Waiting and review default to nothing, so a row spells them out only where it expects some.
CleanerSimplePlan planOf(std::vector<Line> lines, Texts nowIDs, std::int64_t nowBytes,
                         std::int64_t waitingBytes = 0, Texts waitingAppIDs = {},
                         std::vector<Review> review = {}) {
    CleanerSimplePlan plan;
    plan.lines = std::move(lines);
    plan.nowIDs = std::move(nowIDs);
    plan.nowBytes = nowBytes;
    plan.waitingBytes = waitingBytes;
    plan.waitingAppIDs = std::move(waitingAppIDs);
    plan.review = std::move(review);
    return plan;
}

struct Case {
    const char* name;
    std::vector<CleanerItem> items;
    // The apps running when the plan is made, which may differ from those an item recorded at scan
    // time.
    std::set<std::string> running;
    CleanerSimplePlan expected;
};

// Ids keep the order of the items while lines keep a fixed group order. In the second row log
// comes first among the ids but last among the lines, where 10 + 5 bytes from two categories share
// one line of 15. Review goes by category and not by risk: cacheToReview is neither cleaned nor
// listed there.
std::vector<Case> cases() {
    // In the row with running owners, one running owner is enough to hold an item back, so 100 +
    // 30 + 4 = 134 bytes wait. Apps are named in the order they are first met: org.z from z1, then
    // org.b, and org.other not at all since it owns nothing here. In the last row 700 + 300 make
    // 1000 for large files although one of them is chosen and its owner runs, and the empty disk
    // image gets no entry.
    return {
        {"nothing found", {}, {"org.a"}, planOf({}, {}, 0)},
        {"only safe items of the four everyday categories are taken",
         {item("log", C::userLogs, 10), item("cache", C::userCaches, 20),
          item("partial", C::incompleteDownloads, 5), item("web", C::browserCache, 7),
          item("cacheToReview", C::userCaches, 1000, CleanupRisk::review),
          item("webCaution", C::browserCache, 1000, CleanupRisk::caution),
          item("derived", C::xcodeDerivedData, 1000), item("npm", C::packageCaches, 1000),
          item("artifact", C::projectArtifacts, 1000)},
         {},
         planOf({{Group::appCaches, 20, 0}, {Group::browsers, 7, 0}, {Group::logs, 15, 0}},
                {"log", "cache", "partial", "web"}, 42)},
        {"a running owner holds an item back, chosen or not, and is named once",
         {item("z1", C::userCaches, 100, safe, {"org.z"}, {}, chosen),
          item("free", C::userCaches, 1, safe, {"org.idle"}),
          item("b", C::browserCache, 30, safe, {"org.idle", "org.b", "org.z"}),
          item("z2", C::userLogs, 4, safe, {"org.z"})},
         {"org.z", "org.b", "org.other"},
         planOf({{Group::appCaches, 1, 100}, {Group::browsers, 0, 30}, {Group::logs, 0, 4}}, {"free"}, 1, 134,
                {"org.z", "org.b"})},
        {"only the owners count, not the apps running at scan time",
         {item("scanned", C::userCaches, 8, safe, {"org.owner"}, {"org.a"}),
          item("inherited", C::userCaches, 2, safe, {}, {"org.a"}),
          item("gone", C::userCaches, 3, safe, {"org.quit"}, {"org.quit"})},
         {"org.a"},
         planOf({{Group::appCaches, 11, 2}}, {"scanned", "gone"}, 11, 2, {"org.a"})},
        {"with nothing running every candidate is cleaned now",
         {item("a", C::userCaches, 5, safe, {"org.a"}), item("b", C::browserCache, 6, safe, {"org.b"})},
         {},
         planOf({{Group::appCaches, 5, 0}, {Group::browsers, 6, 0}}, {"a", "b"}, 11)},
        {"an empty item is cleaned but makes no line of its own",
         {item("empty", C::browserCache, 0), item("emptyLog", C::userLogs, 0),
          item("log", C::incompleteDownloads, 1)},
         {},
         planOf({{Group::logs, 1, 0}}, {"empty", "emptyLog", "log"}, 1)},
        {"a group that only waits still has its line",
         {item("web", C::browserCache, 9, safe, {"org.b"})},
         {"org.b"},
         planOf({{Group::browsers, 0, 9}}, {}, 0, 9, {"org.b"})},
        {"review totals every item of its category, in fixed order, above 0 only",
         {item("trash", C::systemTrash, 1),
          item("movie", C::largeFiles, 700, CleanupRisk::caution, {"org.a"}, {}, chosen),
          item("image", C::diskImages, 0), item("iso", C::largeFiles, 300, CleanupRisk::review)},
         {"org.a"},
         planOf({}, {}, 0, 0, {}, {{C::largeFiles, 1000}, {C::systemTrash, 1}})},
    };
}

// Takes the field to add up as a member pointer, so one helper serves both byte columns. The start
// value is 64 bits wide because accumulate sums in its type, and a plain 0 would cut the sum down
// to int.
std::int64_t sumOf(const std::vector<Line>& lines, std::int64_t Line::*bytes) {
    return std::accumulate(lines.begin(), lines.end(), std::int64_t{0},
                           [bytes](std::int64_t sum, const Line& line) { return sum + line.*bytes; });
}

} // namespace

TEST(CleanerSimplePlan, ChoosesWhatTheOneButtonCleans) {
    for (const Case& c : cases()) {
        const auto plan = CleanerSimplePlan::make(c.items, c.running);
        // These checks carry on after a failure, so one run reports each wrong field of each row,
        // under the row's name.
        EXPECT_EQ(plan.lines, c.expected.lines) << c.name;
        EXPECT_EQ(plan.nowIDs, c.expected.nowIDs) << c.name;
        EXPECT_EQ(plan.nowBytes, c.expected.nowBytes) << c.name;
        EXPECT_EQ(plan.waitingBytes, c.expected.waitingBytes) << c.name;
        EXPECT_EQ(plan.waitingAppIDs, c.expected.waitingAppIDs) << c.name;
        EXPECT_EQ(plan.review, c.expected.review) << c.name;
        // The view shows the lines and the totals side by side.
        EXPECT_EQ(plan.nowBytes, sumOf(plan.lines, &Line::nowBytes)) << c.name;
        // Bytes held back must be in some line too, even in a group where nothing can be cleaned
        // yet.
        EXPECT_EQ(plan.waitingBytes, sumOf(plan.lines, &Line::waitingBytes)) << c.name;
    }
}
