/*
 * Covers the scan summary as a value and then the store that keeps it in a JSON file. The value
 * tests check totals per category, sums that stop at the limit and the ranking with its folded
 * rest. The store tests write with one store and read with a new one on the same folder, so what
 * comes back has been through the file. Files that are missing, broken, too large or replaced by a
 * folder must each end in no summary, and the first three differ in what is logged and what stays
 * on disk.
 */
#include "Features/Cleaner/Services/CleanerScanSummary.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"

#include "Platform/Files.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using Pair = CleanerScanSummary::CategoryBytes;

namespace {

// Only the category and the size matter to a summary, so all items share one id and path.
CleanerItem item(CleanerCategory category, std::int64_t size) {
    return CleanerItem("ID", "x", std::nullopt, {}, "/tmp/x", size, category, false, std::nullopt,
                       CleanupRisk::safe, false, false, std::nullopt, {}, {});
}

std::string raw(CleanerCategory category) {
    return std::string(CleanerCategories::rawValue(category));
}

// Reads the file without the store, so that its exact bytes can be compared.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p);
    out << text;
}

} // namespace

// Failures name the category rather than print bytes.
void PrintTo(const CleanerScanSummary::CategoryBytes& pair, std::ostream* out) {
    *out << "(" << (pair.category ? CleanerCategories::rawValue(*pair.category) : "resto") << ", "
         << pair.bytes << ")";
}

namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

TEST(CleanerScanSummary, TotalsOnlyItemsWithBytesUnderTheirCategory) {
    // Zero and negative sizes add no entry, so the result equals a summary with an empty map and
    // not one holding zeros.
    const auto empty = CleanerScanSummary::make(
        {item(CleanerCategory::userLogs, 0), item(CleanerCategory::diskImages, -5)}, 10);
    EXPECT_EQ(empty, (CleanerScanSummary{10, {}}));
    EXPECT_EQ(empty.totalBytes(), 0);
    EXPECT_TRUE(empty.topCategories(3).empty());

    const auto summary = CleanerScanSummary::make(
        {item(CleanerCategory::userCaches, 100), item(CleanerCategory::systemTrash, 7),
         item(CleanerCategory::userCaches, 50), item(CleanerCategory::userLogs, 0)},
        42.5);
    // The two userCaches items add up to 150 under one key, and the empty userLogs item leaves no
    // key behind.
    EXPECT_EQ(summary,
              (CleanerScanSummary{
                  42.5, {{raw(CleanerCategory::userCaches), 150}, {raw(CleanerCategory::systemTrash), 7}}}));
    EXPECT_EQ(summary.totalBytes(), 157);
}

TEST(CleanerScanSummary, SumsStopAtTheLimitInsteadOfWrapping) {
    const auto summary = CleanerScanSummary::make(
        {item(CleanerCategory::userCaches, kMax), item(CleanerCategory::userCaches, 1)}, 0);
    // One byte more than the largest value stays at the largest value. Wrapping would turn it
    // negative.
    EXPECT_EQ(summary.bytesByCategory.at(raw(CleanerCategory::userCaches)), kMax);

    // A hand-edited file: the total does not depend on which key comes first.
    CleanerScanSummary edited{0, {{"a", kMax}, {"b", kMax}, {"c", -10}}};
    EXPECT_EQ(edited.totalBytes(), kMax - 10);
    edited.bytesByCategory = {{"a", -10}, {"b", kMax}, {"c", kMax}};
    // Capping after each step would give kMax for this order, since -10 + kMax + kMax ends at the
    // cap. Expecting kMax - 10 both times means the sizes above zero are capped first and the -10
    // is taken off afterwards.
    EXPECT_EQ(edited.totalBytes(), kMax - 10);

    const CleanerScanSummary big{0,
                                 {{raw(CleanerCategory::userCaches), kMax},
                                  {raw(CleanerCategory::userLogs), kMax},
                                  {raw(CleanerCategory::diskImages), kMax}}};
    // With a limit of one everything falls into the rest, an entry with no category, and that sum
    // is capped as well.
    EXPECT_EQ(big.topCategories(1), (std::vector<Pair>{{std::nullopt, kMax}}));
}

TEST(CleanerScanSummary, TopCategoriesRankAndFoldTheRest) {
    using C = CleanerCategory;
    // The known categories add up to 100 and the unknown one adds 1000, so the two kinds are easy
    // to tell apart in a result.
    const std::map<std::string, std::int64_t> four{{raw(C::userLogs), 10},
                                                   {raw(C::diskImages), 40},
                                                   {raw(C::systemTrash), 30},
                                                   {raw(C::packageCaches), 20},
                                                   // Unknown names count in the total but are never ranked.
                                                   {"Categoría futura", 1000}};
    struct Case {
        const char* name;
        std::map<std::string, std::int64_t> bytes;
        int limit;
        std::vector<Pair> expected;
    };
    // The rest takes one of the places: with a limit of 3, four categories give the two largest by
    // name and 20 + 10 = 30 as the rest. When they all fit, there is no rest entry.
    const Case cases[] = {
        {"four into three", four, 3, {{C::diskImages, 40}, {C::systemTrash, 30}, {std::nullopt, 30}}},
        {"four into four",
         four,
         4,
         {{C::diskImages, 40}, {C::systemTrash, 30}, {C::packageCaches, 20}, {C::userLogs, 10}}},
        {"a limit below one counts as one", four, 0, {{std::nullopt, 100}}},
        {"exactly three",
         {{raw(C::userLogs), 1}, {raw(C::diskImages), 3}, {raw(C::systemTrash), 2}},
         3,
         {{C::diskImages, 3}, {C::systemTrash, 2}, {C::userLogs, 1}}},
        {"one", {{raw(C::userLogs), 5}}, 3, {{C::userLogs, 5}}},
        // By code point: "Caché de" before "Cachés", and capital "X" before "a".
        {"ties by raw value",
         {{raw(C::xcodeCaches), 5}, {raw(C::userCaches), 5}, {raw(C::browserCache), 5}},
         3,
         {{C::browserCache, 5}, {C::xcodeCaches, 5}, {C::userCaches, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((CleanerScanSummary{0, c.bytes}.topCategories(c.limit)), c.expected);
    }
    // The total includes the unknown name, 100 + 1000, so it can be larger than the ranked entries
    // together.
    EXPECT_EQ((CleanerScanSummary{0, four}.totalBytes()), 1100);
}

class CleanerScanSummaryStoreTest : public ::testing::Test {
protected:
    platform::testing::FakeClock clock{819520080.0};
    // The loop moves the same clock that the stores read.
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    tavrin::testing::TempDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path file = dir / "cleaner_summary.json";

    // Each call gives a store with nothing in memory, on the same folder.
    std::unique_ptr<CleanerScanSummaryStore> makeStore() {
        return std::make_unique<CleanerScanSummaryStore>(
            dir.path(), CleanerScanSummaryStore::Dependencies{background, loop, clock});
    }
};

TEST_F(CleanerScanSummaryStoreTest, ASavedSummaryReadsBackWithItsExactDate) {
    ASSERT_EQ(makeStore()->fileURL(), file);
    // These need full double precision in the file. Rounding the first one to fewer digits would
    // already make the summaries unequal.
    const double dates[] = {
        819520080.123456789,
        // A clock set years ahead, and one before 2001 (negative), read back as written.
        4102444800.5,
        -31556908800.25,
        0,
    };
    for (const double date : dates) {
        SCOPED_TRACE(date);
        const CleanerScanSummary summary{date, {{raw(CleanerCategory::userCaches), 150}, {"Otra", -3}}};
        // The store is gone at the end of this line, so the summary has to be on disk by then for
        // the next store to find it.
        makeStore()->save(summary);
        EXPECT_EQ(makeStore()->currentSummary(), summary);
    }
}

TEST_F(CleanerScanSummaryStoreTest, TheFileIsCompactAndOwnerOnlyWhateverTheUmask) {
    // Clears the process-wide mask, so the file's mode is the store's own doing. The old mask is
    // put back before any check runs, so that a failure cannot leave it cleared.
    const auto old = ::umask(0);
    auto store = makeStore();
    std::vector<std::optional<CleanerScanSummary>> seen;
    // The subscription has to be kept in a variable for as long as changes are wanted.
    auto watching = store->summary().subscribeChanges([&seen](const auto& value) { seen.push_back(value); });
    const CleanerScanSummary summary{12.5, {{raw(CleanerCategory::userCaches), 150}}};
    store->save(summary);
    ::umask(old);
    // Exactly one change is seen, so subscribing does not report the missing summary that was
    // there before.
    EXPECT_EQ(seen, (std::vector<std::optional<CleanerScanSummary>>{summary}));
    // The order of the members and the lack of spaces are part of the format, and accents are
    // written as they are, not escaped.
    EXPECT_EQ(readAll(file), R"({"date":12.5,"bytesByCategory":{"Cachés de apps":150}})");
    EXPECT_EQ(platform::files::permissionsOf(file), 0600u);

    store->save(CleanerScanSummary{13, {}});
    // A whole-numbered date still gets a decimal part.
    EXPECT_EQ(readAll(file), R"({"date":13.0,"bytesByCategory":{}})");
}

TEST_F(CleanerScanSummaryStoreTest, NoFileMeansNoSummaryQuietly) {
    LogCapture logs;
    auto store = makeStore();
    EXPECT_FALSE(store->currentSummary());
    EXPECT_TRUE(logs.entries().empty());
    // Looking for a summary must not create the file either.
    EXPECT_TRUE(tavrin::testing::namesIn(dir.path()).empty());
}

TEST_F(CleanerScanSummaryStoreTest, MembersItDoesNotKnowAreReadPast) {
    // The members come in another order than the store writes them, and the date is a whole
    // number. The category with an unknown name is kept, not dropped.
    writeText(file, R"({"extra":[1],"bytesByCategory":{"Registros de apps":9,"Nueva":4},"date":7})");
    EXPECT_EQ(makeStore()->currentSummary(),
              (CleanerScanSummary{7, {{raw(CleanerCategory::userLogs), 9}, {"Nueva", 4}}}));
}

TEST_F(CleanerScanSummaryStoreTest, AnUndecodableFileIsSetAsideAndLogged) {
    // In turn: a missing closing brace, a date as text, no categories at all, a fraction of a
    // byte, one more than the largest 64-bit value, and an array where an object belongs.
    const char* texts[] = {
        R"({"date":7,"bytesByCategory":{"Registros de apps":9})",
        R"({"date":"2026-12-21T04:28:00Z","bytesByCategory":{}})",
        R"({"date":7})",
        R"({"date":7,"bytesByCategory":{"Registros de apps":9.5}})",
        R"({"date":7,"bytesByCategory":{"Registros de apps":9223372036854775808}})",
        R"([])",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        // Starts each round with an empty folder, so the single name counted below belongs to this
        // text.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        writeText(file, text);
        LogCapture logs;
        auto store = makeStore();
        EXPECT_FALSE(store->currentSummary());
        EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando cleaner_summary.json"), 1u);
        const auto names = tavrin::testing::namesIn(dir.path());
        ASSERT_EQ(names.size(), 1u);
        // Searching from position 0 makes this a test of how the name begins. What follows the
        // dash is left open.
        EXPECT_EQ(names[0].rfind("cleaner_summary.json.corrupt-", 0), 0u);
        // The broken file is only renamed, and its content stays for someone to look at.
        EXPECT_EQ(readAll(dir.path() / names[0]), text);
        // Its usual name is free again, so the next save works as if there had been no file.
        store->save(CleanerScanSummary{8, {}});
        EXPECT_EQ(makeStore()->currentSummary(), (CleanerScanSummary{8, {}}));
    }
}

TEST_F(CleanerScanSummaryStoreTest, AnOversizedFileIsSetAsideUnread) {
    { std::ofstream create(file); }
    // Growing the file fills it with zeros without writing them out, and one byte over the limit
    // is enough to be refused.
    fs::resize_file(file, platform::files::kDefaultReadLimit + 1);
    LogCapture logs;
    EXPECT_FALSE(makeStore()->currentSummary());
    // The message is the one for a failed read, not for bad content as in the test before, because
    // decoding is never tried.
    EXPECT_EQ(logs.countContaining("JSONFileStore: No se pudo leer cleaner_summary.json"), 1u);
    const auto names = tavrin::testing::namesIn(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(fs::file_size(dir.path() / names[0]), platform::files::kDefaultReadLimit + 1);
}

TEST_F(CleanerScanSummaryStoreTest, AFolderInItsPlaceStaysAndASaveStillPublishes) {
    fs::create_directory(file);
    // Gives the folder something to lose, so the last checks can tell whether it was replaced or
    // emptied.
    writeText(file / "keep", "x");
    LogCapture logs;
    auto store = makeStore();
    EXPECT_FALSE(store->currentSummary());
    const CleanerScanSummary summary{9, {{raw(CleanerCategory::userLogs), 1}}};
    store->save(summary);
    // The save reaches memory and its readers even though writing failed. The failure is only
    // logged.
    EXPECT_EQ(store->currentSummary(), summary);
    EXPECT_EQ(logs.countContaining("JSONFileStore: no se pudo guardar cleaner_summary.json"), 1u);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(readAll(file / "keep"), "x");
    // A new store finds nothing, so the summary lived only as long as the store that took it.
    EXPECT_FALSE(makeStore()->currentSummary());
}

} // namespace
