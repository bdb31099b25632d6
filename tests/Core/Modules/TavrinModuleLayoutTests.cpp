#include "Core/Modules/TavrinModuleLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TavrinModuleLayout empty() {
    return TavrinModuleLayout({}, {}, {});
}

TavrinModuleLayout read(const char* text) {
    auto layout = TavrinModuleLayout::fromJSON(json::parse(text));
    EXPECT_TRUE(layout.hasValue()) << text;
    return layout ? *layout : empty();
}

} // namespace

TEST(TavrinModuleLayout, AnEmptyObjectReadsAsNoChoicesAtAll) {
    const auto layout = read("{}");
    EXPECT_EQ(layout, empty());
    EXPECT_EQ(layout.record("zodiz"), ModuleStateRecord(false, false));
    EXPECT_FALSE(layout.isPageHidden("music"));
    EXPECT_TRUE(layout.isConnectionOn("resourceAlert", true));
    EXPECT_FALSE(layout.isConnectionOn("breakMusic", false));
    EXPECT_EQ(read(R"({"modules": null, "hiddenZodizPages": null, "connections": null})"), empty());
}

TEST(TavrinModuleLayout, ModuleFlagsReadTrueOnlyFromJSONTrue) {
    const auto layout = read(R"({"modules": {
        "zodiz": {}, "tray": {"active": 1}, "clipboard": {"active": "true"},
        "monitor": {"introSeen": true}, "cleaner": {"active": true, "introSeen": null, "extra": 3}}})");
    EXPECT_EQ(layout.record("zodiz"), ModuleStateRecord(false, false));
    EXPECT_EQ(layout.record("tray"), ModuleStateRecord(false, false));
    EXPECT_EQ(layout.record("clipboard"), ModuleStateRecord(false, false));
    EXPECT_EQ(layout.record("monitor"), ModuleStateRecord(false, true));
    EXPECT_EQ(layout.record("cleaner"), ModuleStateRecord(true, false));
}

TEST(TavrinModuleLayout, AMalformedMemberFailsTheWholeLayout) {
    for (const char* text : {
             R"([])",
             R"("layout")",
             R"({"modules": {"zodiz": true}})",
             R"({"modules": {"zodiz": null}})",
             R"({"modules": {"zodiz": {"active": true}, "tray": []}})",
             R"({"modules": []})",
             R"({"connections": {"focusQuiet": null}})",
             R"({"connections": {"focusQuiet": 1}})",
             R"({"connections": {"focusQuiet": "true"}})",
             R"({"connections": []})",
             R"({"hiddenZodizPages": ["music", 3]})",
             R"({"hiddenZodizPages": ["music", null]})",
             R"({"hiddenZodizPages": "music"})",
         }) {
        EXPECT_FALSE(TavrinModuleLayout::fromJSON(json::parse(text)).hasValue()) << text;
    }
}

TEST(TavrinModuleLayout, HiddenPagesStaySortedAndSetPageDeduplicates) {
    auto layout = read(R"({"hiddenZodizPages": ["text", "music", "text"]})");
    EXPECT_EQ(layout.hiddenZodizPages, (std::vector<std::string>{"music", "text", "text"}));
    EXPECT_TRUE(layout.isPageHidden("text"));

    auto shown = layout;
    shown.setPage("text", false);
    EXPECT_EQ(shown.hiddenZodizPages, (std::vector<std::string>{"music"}));

    auto hidden = layout;
    hidden.setPage("text", true);
    EXPECT_EQ(hidden.hiddenZodizPages, (std::vector<std::string>{"music", "text"}));

    hidden.setPage("cleaner", true);
    hidden.setPage("absent", false);
    EXPECT_EQ(hidden.hiddenZodizPages, (std::vector<std::string>{"cleaner", "music", "text"}));

    const TavrinModuleLayout built({}, {"pomodoro", "fileShelf", "Music"}, {});
    EXPECT_EQ(built.hiddenZodizPages, (std::vector<std::string>{"Music", "fileShelf", "pomodoro"}));
    EXPECT_FALSE(built.isPageHidden("music"));
}

TEST(TavrinModuleLayout, AnExplicitConnectionSwitchWinsAndCounts) {
    auto layout = empty();
    layout.setConnection("diskLowSuggestion", false);
    EXPECT_FALSE(layout.isConnectionOn("diskLowSuggestion", false));
    EXPECT_NE(layout, empty());

    layout.setConnection("resourceAlert", false);
    EXPECT_FALSE(layout.isConnectionOn("resourceAlert", true));
    layout.setConnection("resourceAlert", true);
    EXPECT_TRUE(layout.isConnectionOn("resourceAlert", true));
}

TEST(TavrinModuleLayout, SetRecordReplacesAndUnknownIdsLeaveOthersAlone) {
    auto layout = read(R"({"modules": {"future": {"active": true, "introSeen": true}}})");
    EXPECT_EQ(layout.record("zodiz"), ModuleStateRecord(false, false));
    layout.setRecord(ModuleStateRecord(true, false), "focus");
    layout.setRecord(ModuleStateRecord(true, true), "focus");
    EXPECT_EQ(layout.record("focus"), ModuleStateRecord(true, true));
    EXPECT_EQ(layout.modules.size(), 2u);

    // The unknown entry survives a round trip unchanged.
    const auto back = TavrinModuleLayout::fromJSON(layout.toJSON());
    ASSERT_TRUE(back.hasValue());
    EXPECT_EQ(back->record("future"), ModuleStateRecord(true, true));
}

TEST(TavrinModuleLayout, WritingGivesEveryMemberAndReadsBackEqual) {
    EXPECT_EQ(empty().toJSON(), json::parse(R"({"modules": {}, "hiddenZodizPages": [], "connections": {}})"));

    TavrinModuleLayout layout({{"tray", ModuleStateRecord(true, false)}}, {"text", "cleaner"},
                              {{"celebration", false}, {"unknownLink", true}});
    EXPECT_EQ(layout.toJSON(), json::parse(R"({"modules": {"tray": {"active": true, "introSeen": false}},
        "hiddenZodizPages": ["cleaner", "text"], "connections": {"celebration": false, "unknownLink": true}})"));
    for (const auto& value : {empty(), layout}) {
        const auto back = TavrinModuleLayout::fromJSON(value.toJSON());
        ASSERT_TRUE(back.hasValue());
        EXPECT_EQ(*back, value);
    }
}

TEST(TavrinModuleLayout, EqualityLooksAtEveryField) {
    const TavrinModuleLayout base({{"tray", ModuleStateRecord(true, false)}}, {"music"},
                                  {{"celebration", true}});
    auto otherRecord = base;
    otherRecord.setRecord(ModuleStateRecord(true, true), "tray");
    auto otherPages = base;
    otherPages.setPage("text", true);
    auto otherConnections = base;
    otherConnections.setConnection("celebration", false);
    EXPECT_EQ(base, TavrinModuleLayout(base));
    EXPECT_NE(base, otherRecord);
    EXPECT_NE(base, otherPages);
    EXPECT_NE(base, otherConnections);
}

TEST(TavrinModuleLayout, TypedOperationsUseTheRawTextsAndTheConnectionDefaults) {
    auto layout = empty();
    for (const auto id : TavrinConnectionIDs::allCases) {
        EXPECT_EQ(layout.isConnectionOn(id), TavrinConnectionIDs::isOnByDefault(id)) << rawValue(id);
    }
    layout.setConnection(TavrinConnectionID::diskLowSuggestion, false);
    EXPECT_FALSE(layout.isConnectionOn(TavrinConnectionID::diskLowSuggestion));
    EXPECT_EQ(layout.connections, (TavrinModuleLayout::ConnectionMap{{"diskLowSuggestion", false}}));
    layout.setConnection(TavrinConnectionID::breakMusic, true);
    EXPECT_TRUE(layout.isConnectionOn(TavrinConnectionID::breakMusic));

    layout.setRecord(ModuleStateRecord(true, false), TavrinModuleID::cleaner);
    EXPECT_EQ(layout.record(TavrinModuleID::cleaner), ModuleStateRecord(true, false));
    EXPECT_EQ(layout.record("cleaner"), ModuleStateRecord(true, false));
    EXPECT_EQ(layout.record(TavrinModuleID::focus), ModuleStateRecord(false, false));
}
