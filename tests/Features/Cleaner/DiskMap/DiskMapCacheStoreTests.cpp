/*
 * Pins the JSON file in which the disk map keeps its last scan. Snapshots go through encode and
 * decode in memory, or through a real file in a temporary folder, and must come back equal apart
 * from the fraction of a second in the date. The parameterized cases vary a small valid text, to
 * show which variations still decode and that a damaged text yields nothing at all, not a partial
 * map.
 */
#include "Features/Cleaner/DiskMap/DiskMapCacheStore.h"

#include "Platform/Files.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file node. The fields go in as name, path, bytes, isFolder, children, otherBytes, unreadable;
// the path is joined with a slash, so `parent` must not end in one.
DiskMapNode leaf(const std::string& parent, const std::string& name, std::int64_t bytes) {
    return DiskMapNode{name, parent + "/" + name, bytes, false, {}, 0, 0};
}

// The sizes add up: 900 + 100 = 1000 for Projects, and 1000 + 4000 + 100 in otherBytes = 5100 for
// the root. The one unreadable folder is counted in each folder above it. The quotes in a file
// name make the writer escape.
DiskMapSnapshot sampleSnapshot() {
    DiskMapNode deep{"deep", "/home/u/Projects/deep", 900, true, {}, 0, 1};
    DiskMapNode projects{
        "Projects", "/home/u/Projects", 1000, true, {deep, leaf("/home/u/Projects", "a.c", 100)}, 0, 1};
    DiskMapNode root{"u", "/home/u", 5100, true, {projects, leaf("/home/u", "notes \"q\".txt", 4000)},
                     100, 1};
    // 2026-03-01T12:30:05Z
    return DiskMapSnapshot{794061005, root};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Written as the model writes it.
void save(const DiskMapCacheStore& store, const DiskMapSnapshot& snapshot) {
    ASSERT_TRUE(platform::files::saveStoredFile(store.fileURL(), *DiskMapCacheStore::encode(snapshot)));
}

TEST(DiskMapCacheStore, savedSnapshotReadsBackEqualFromOneCompactLine) {
    tavrin::testing::TempDir dir;
    const DiskMapCacheStore store(dir / "data" / "Tavrin" / "disk_map.json");
    const auto snapshot = sampleSnapshot();
    save(store, snapshot);

    EXPECT_EQ(store.read(), snapshot);
    const auto text = platform::files::readFile(store.fileURL());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    EXPECT_NE(text->find("\"date\":\"2026-03-01T12:30:05Z\""), std::string::npos);
    EXPECT_NE(text->find("\"children\":[]"), std::string::npos);
}

TEST(DiskMapCacheStore, dateLosesItsFractionOfASecond) {
    auto snapshot = sampleSnapshot();
    // Rounding would give 794061006; the expected 794061005 shows that the fraction is cut off.
    snapshot.date += 0.75;
    const auto back = DiskMapCacheStore::decode(*DiskMapCacheStore::encode(snapshot));
    ASSERT_TRUE(back);
    EXPECT_NE(*back, snapshot);
    EXPECT_EQ(back->date, 794061005);
    EXPECT_EQ(back->root, snapshot.root);
}

TEST(DiskMapCacheStore, nameInBytesThatAreNotUtf8SurvivesTheFileAndShowsReplaced) {
    auto snapshot = sampleSnapshot();
    // In UTF-8, 0xe9 opens a three-byte sequence, and here nothing follows it. JSON text has to be
    // UTF-8, so the raw byte cannot stand in it as it is, yet name and path must return byte for
    // byte.
    const std::string odd = "caf\xe9";
    snapshot.root.children.push_back(leaf("/home/u", odd, 7));
    const auto text = DiskMapCacheStore::encode(snapshot);
    ASSERT_TRUE(text);
    const auto back = DiskMapCacheStore::decode(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->root.children.back().path, "/home/u/" + odd);
    EXPECT_EQ(back->root.children.back().name, odd);
    EXPECT_EQ(back->root.children.back().displayName(), "caf\xef\xbf\xbd");
}

struct DecodeCase {
    const char* label;
    std::string text;
    bool decodes;
};

const std::string kNode =
    R"({"name":"u","path":"/home/u","bytes":5,"isFolder":true,"children":[],"otherBytes":0,"unreadable":0})";

// `date` is raw JSON, quotes included, so a case can also pass a bare number.
std::string withRoot(const std::string& root, const std::string& date = "\"2026-03-01T12:30:05Z\"") {
    return R"({"date":)" + date + R"(,"root":)" + root + "}";
}

// Changes the first match only. `from` has to occur: otherwise find gives npos and replace throws
// std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class DiskMapCacheDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DiskMapCacheDecoding, acceptsOnlyWholeSnapshots) {
    EXPECT_EQ(DiskMapCacheStore::decode(GetParam().text).has_value(), GetParam().decodes) << GetParam().label;
}

// One bad field rejects the whole text, even two levels down. Numbers go by value, not spelling:
// 5.0 passes as a whole number, 5.5 does not. 9223372036854775808 is 2^63, one more than a signed
// 64-bit integer holds, and 1e400 is beyond a double as well. The last case opens 100000 arrays,
// so decoding must refuse the depth before recursion could use up the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskMapCacheDecoding,
    ::testing::Values(
        DecodeCase{"plain", withRoot(kNode), true},
        DecodeCase{
            "keys in another order, extra keys",
            R"({"extra":1,"root":{"unreadable":0,"otherBytes":0,"children":[],"isFolder":false,"bytes":5,"path":"/x","name":"x","more":null},"date":"2026-03-01T12:30:05Z"})",
            true},
        DecodeCase{"fraction and offset", withRoot(kNode, "\"2026-03-01T14:30:05.250+02:00\""), true},
        DecodeCase{"whole number written as a float",
                   replaced(withRoot(kNode), "\"bytes\":5", "\"bytes\":5.0"), true},
        DecodeCase{"grandchild without unreadable",
                   withRoot(replaced(kNode, "\"children\":[]",
                                     "\"children\":[" +
                                         replaced(kNode, "\"children\":[]",
                                                  "\"children\":[" +
                                                      replaced(kNode, ",\"unreadable\":0", "") + "]") +
                                         "]")),
                   false},
        DecodeCase{"null children", replaced(withRoot(kNode), "[]", "null"), false},
        DecodeCase{"bytes as text", replaced(withRoot(kNode), "\"bytes\":5", "\"bytes\":\"5\""), false},
        DecodeCase{"fractional bytes", replaced(withRoot(kNode), "\"bytes\":5", "\"bytes\":5.5"), false},
        DecodeCase{"bytes beyond 64 bits",
                   replaced(withRoot(kNode), "\"bytes\":5", "\"bytes\":9223372036854775808"), false},
        DecodeCase{"bytes far beyond", replaced(withRoot(kNode), "\"bytes\":5", "\"bytes\":1e400"), false},
        DecodeCase{"isFolder as a number", replaced(withRoot(kNode), "true", "1"), false},
        DecodeCase{"date without zone", withRoot(kNode, "\"2026-03-01T12:30:05\""), false},
        DecodeCase{"impossible date", withRoot(kNode, "\"2026-02-30T12:30:05Z\""), false},
        DecodeCase{"date as a number", withRoot(kNode, "794061005"), false},
        DecodeCase{"missing date", R"({"root":)" + kNode + "}", false},
        DecodeCase{"an array at the top", "[" + withRoot(kNode) + "]", false},
        DecodeCase{"cut short", withRoot(kNode).substr(0, 40), false},
        DecodeCase{"bad path bytes", replaced(withRoot(kNode), "\"name\"", "\"pathBytes\":\"zz\",\"name\""),
                   false},
        DecodeCase{"nested far too deep", std::string(100000, '[') + std::string(100000, ']'), false}));

TEST(DiskMapCacheStore, fileThatDoesNotDecodeStaysUntilTheNextSaveReplacesIt) {
    tavrin::testing::TempDir dir;
    const DiskMapCacheStore store(dir / "disk_map.json");
    writeText(store.fileURL(), "{\"date\":");
    EXPECT_FALSE(store.read());
    // The damaged file is neither deleted nor moved aside, and nothing new appears beside it.
    EXPECT_EQ(tavrin::testing::namesIn(dir.path()), std::vector<std::string>{"disk_map.json"});

    save(store, sampleSnapshot());
    EXPECT_EQ(store.read(), sampleSnapshot());
}

TEST(DiskMapNode, childrenCountThroughOtherBytesAndEqualityReachesGrandchildren) {
    EXPECT_TRUE((DiskMapNode{"a", "/a", 10, true, {}, 10, 0}).hasChildren());
    EXPECT_FALSE((DiskMapNode{"a", "/a", 10, true, {}, 0, 0}).hasChildren());
    auto one = sampleSnapshot().root;
    auto other = one;
    // The fields of the two roots themselves stay equal, so only a comparison that goes down the
    // tree can tell them apart.
    other.children[0].children[0].unreadable = 2;
    EXPECT_NE(one, other);
}

} // namespace
