#include "Features/Zodiz/Music/Services/JSONLineBuffer.h"
#include "Features/Zodiz/Music/Services/NowPlayingFields.h"
#include "Features/Zodiz/Music/Services/NowPlayingStreamState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<json> feed(JSONLineBuffer& buffer, const std::string& text) {
    return buffer.append(bytes(text));
}

TEST(JSONLineBufferTest, CutsChunksIntoObjectsInOrder) {
    JSONLineBuffer buffer;
    auto objects = feed(buffer, "{\"a\":1}\n{\"b\":2}\r\n{\"c\":");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], json({{"a", 1}}));
    EXPECT_EQ(objects[1], json({{"b", 2}}));
    EXPECT_TRUE(feed(buffer, "3").empty());
    objects = feed(buffer, "}\n");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], json({{"c", 3}}));
    EXPECT_EQ(buffer.pendingBytes(), 0u);
}

TEST(JSONLineBufferTest, SkipsEveryLineThatIsNoObjectAndReadsOn) {
    const char* bad[] = {
        "",                     // empty
        "[1,2]",                // not an object
        "42",                   // a fragment
        "{\"a\":",              // cut short
        "{\"t\":1e400}",        // beyond a double
        "{\"t\":-1e999}",       // beyond a double, negative
        "{\"t\":\"\xFF\xFE\"}", // not UTF-8
        "{\"a\":1} trailing",   // garbage after the object
        "{\"a\":1}\x01",        // control byte after it
    };
    for (const char* line : bad) {
        JSONLineBuffer buffer;
        const auto objects = feed(buffer, std::string(line) + "\n{\"ok\":true}\n");
        ASSERT_EQ(objects.size(), 1u) << line;
        EXPECT_EQ(objects[0], json({{"ok", true}})) << line;
    }
}

TEST(JSONLineBufferTest, DropsOutputThatOutgrowsTheLimitWithoutALineFeed) {
    JSONLineBuffer buffer;
    std::vector<std::uint8_t> big(JSONLineBuffer::kMaximumLineBytes, 'x');
    EXPECT_TRUE(buffer.append(big).empty());
    EXPECT_EQ(buffer.pendingBytes(), big.size());
    EXPECT_TRUE(feed(buffer, "x").empty());
    EXPECT_EQ(buffer.pendingBytes(), 0u);
    const auto objects = feed(buffer, "{\"fresh\":1}\n");
    ASSERT_EQ(objects.size(), 1u);
}

TEST(JSONLineBufferTest, SkipsALineOverTheLimitThatEndsInTheSameChunk) {
    JSONLineBuffer buffer;
    std::string line(JSONLineBuffer::kMaximumLineBytes + 1, ' ');
    line += "\n{\"next\":1}\n";
    const auto objects = feed(buffer, line);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], json({{"next", 1}}));
}

TEST(NowPlayingStreamStateTest, AppliesFullAndChangeRecords) {
    NowPlayingStreamState state;
    EXPECT_TRUE(state.apply(json::parse(R"({"type":"data","diff":true,"payload":{"title":"A"}})")));
    EXPECT_EQ(state.values(), json({{"title", "A"}}));
    EXPECT_TRUE(
        state.apply(json::parse(R"({"type":"data","diff":true,"payload":{"artist":"B","album":null}})")));
    EXPECT_EQ(state.values(), json({{"title", "A"}, {"artist", "B"}}));
    EXPECT_TRUE(
        state.apply(json::parse(R"({"type":"data","diff":true,"payload":{"title":null,"artist":null}})")));
    EXPECT_EQ(state.values(), json::object());

    EXPECT_TRUE(state.apply(json::parse(R"({"type":"data","payload":{"title":"A","artist":"B"}})")));
    EXPECT_TRUE(state.apply(json::parse(R"({"type":"data","diff":false,"payload":{"album":"C","x":null}})")));
    EXPECT_EQ(state.values(), json({{"album", "C"}}));
    // A "diff" that is not the boolean true counts as a full record.
    EXPECT_TRUE(state.apply(json::parse(R"({"type":"data","diff":1,"payload":{"title":"T"}})")));
    EXPECT_EQ(state.values(), json({{"title", "T"}}));
}

TEST(NowPlayingStreamStateTest, IgnoresEverythingButDataRecordsWithAnObjectPayload) {
    const char* ignored[] = {
        R"({"type":"hello","payload":{"title":"X"}})",
        R"({"type":1,"payload":{"title":"X"}})",
        R"({"payload":{"title":"X"}})",
        R"({"type":"data","payload":["title"]})",
        R"({"type":"data","payload":null})",
        R"({"type":"data"})",
    };
    for (const char* record : ignored) {
        NowPlayingStreamState state;
        ASSERT_TRUE(state.apply(json::parse(R"({"type":"data","payload":{"title":"Kept"}})")));
        EXPECT_FALSE(state.apply(json::parse(record))) << record;
        EXPECT_EQ(state.values(), json({{"title", "Kept"}})) << record;
    }
}

TEST(NowPlayingFieldsTest, ReadsEachKeyByItsType) {
    const json values = json::parse(R"({
        "title":"T","artist":"A","album":"L","bundleIdentifier":"org.example.player",
        "parentApplicationBundleIdentifier":"org.example.parent","playing":true,
        "durationMicros":180000000,"elapsedTimeMicros":1500000.5,"timestampEpochMicros":1700000000000000,
        "playbackRate":1.0,"extra":"ignored"})");
    const NowPlayingFields fields(values, std::vector<std::uint8_t>{1, 2});
    EXPECT_EQ(fields.title, "T");
    EXPECT_EQ(fields.artist, "A");
    EXPECT_EQ(fields.album, "L");
    EXPECT_EQ(fields.bundleIdentifier, "org.example.player");
    EXPECT_EQ(fields.parentApplicationBundleIdentifier, "org.example.parent");
    EXPECT_EQ(fields.isPlaying, true);
    EXPECT_EQ(fields.durationMicros, 180000000.0);
    EXPECT_EQ(fields.elapsedTimeMicros, 1500000.5);
    EXPECT_EQ(fields.timestampEpochMicros, 1700000000000000.0);
    EXPECT_EQ(fields.playbackRate, 1.0);
    EXPECT_EQ(fields.artworkData, (std::vector<std::uint8_t>{1, 2}));
}

struct ValueCase {
    const char* name;
    const char* payload;
    NowPlayingFields expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

NowPlayingFields with(void (*fill)(NowPlayingFields&)) {
    NowPlayingFields f;
    fill(f);
    return f;
}

class FieldValueRules : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValueRules, ReadsOrLeavesOut) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(NowPlayingFields(json::parse(c.payload), std::nullopt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldValueRules,
    ::testing::Values(
        ValueCase{"NumberUnderTitle", R"({"title":5})", {}},
        ValueCase{"TextUnderDuration", R"({"durationMicros":"5"})", {}},
        ValueCase{"NumberPlays", R"({"playing":2})", with([](NowPlayingFields& f) { f.isPlaying = true; })},
        ValueCase{"ZeroDoesNotPlay", R"({"playing":0})",
                  with([](NowPlayingFields& f) { f.isPlaying = false; })},
        ValueCase{"TextDoesNotPlay", R"({"playing":"yes"})", {}},
        ValueCase{"BooleanIsOne", R"({"playbackRate":true,"elapsedTimeMicros":false})",
                  with([](NowPlayingFields& f) {
                      f.playbackRate = 1;
                      f.elapsedTimeMicros = 0;
                  })},
        ValueCase{"NegativeMicrosPass", R"({"elapsedTimeMicros":-3000000})",
                  with([](NowPlayingFields& f) { f.elapsedTimeMicros = -3000000; })},
        ValueCase{"LargestFittingMicros", R"({"durationMicros":9223372036854774784})",
                  with([](NowPlayingFields& f) { f.durationMicros = 9223372036854774784.0; })},
        ValueCase{"MicrosBeyondInt64", R"({"durationMicros":9223372036854775808})", {}},
        ValueCase{"HugeElapsed", R"({"elapsedTimeMicros":1e300})", {}},
        ValueCase{"HugeNegativeTimestamp", R"({"timestampEpochMicros":-1e19})", {}},
        ValueCase{"UnsignedBeyondInt64", R"({"timestampEpochMicros":18446744073709551615})", {}},
        ValueCase{"HugeRateIsNoTime", R"({"playbackRate":1e300})",
                  with([](NowPlayingFields& f) { f.playbackRate = 1e300; })}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(NowPlayingFieldsTest, MediaNeedsAnOwnerAndATitleOrAPlayingState) {
    struct Row {
        const char* payload;
        bool hasMedia;
    } rows[] = {
        {R"({"bundleIdentifier":"a","playing":false})", true},
        {R"({"parentApplicationBundleIdentifier":"a","title":"T"})", true},
        {R"({"bundleIdentifier":"","parentApplicationBundleIdentifier":"a","title":"T"})", true},
        {R"({"title":"T","playing":true})", false},
        {R"({"bundleIdentifier":"","title":"T"})", false},
        {R"({"bundleIdentifier":"a","title":""})", false},
        {R"({"bundleIdentifier":"a"})", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NowPlayingFields(json::parse(row.payload), std::nullopt).hasMedia(), row.hasMedia)
            << row.payload;
    }
}

TEST(NowPlayingFieldsTest, EqualityComparesTheArtworkBytes) {
    const json values = json::parse(R"({"title":"T"})");
    EXPECT_EQ(NowPlayingFields(values, std::vector<std::uint8_t>{1}),
              NowPlayingFields(values, std::vector<std::uint8_t>{1}));
    EXPECT_NE(NowPlayingFields(values, std::vector<std::uint8_t>{1}),
              NowPlayingFields(values, std::vector<std::uint8_t>{2}));
    EXPECT_NE(NowPlayingFields(values, std::nullopt), NowPlayingFields(values, std::vector<std::uint8_t>{}));
}

} // namespace
