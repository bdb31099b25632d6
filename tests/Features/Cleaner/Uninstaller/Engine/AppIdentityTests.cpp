/*
 * Checks two building blocks that the uninstaller tests further down lean on: the rules that
 * classify and split application identifiers, and the fixed table of leftover kinds. Nearly all of
 * it runs as tables, where a row holds an input with its expected answers and a loop feeds the row
 * to static functions. No state passes between the tests, so their order does not matter. The rows
 * sit mostly on the borders of a rule, so a change to a rule should show up as one named row that
 * fails.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* text;
    bool expected;
};

TEST(AppIdentityTests,
     LooksLikeAnIdentifierOnlyWithThreeOrMoreNonEmptyPiecesOfLettersDigitsDashAndUnderscore) {
    // Pieces are counted between dots, and an empty piece spoils the whole text, so a leading,
    // trailing or doubled dot gives false even where three good pieces remain. Letters and digits
    // are not limited to ASCII: the escaped rows are multi-byte UTF-8 and still pass. The byte
    // 0xff cannot occur in valid UTF-8, and one at the end is enough for false.
    const std::vector<TextCase> cases = {
        {"com.example.app", true},
        {"com.ex-am_ple.app2", true},
        {"c\xc3\xb6m.example.app", true},
        {"org.\xe4\xbe\x8b\xe3\x81\x88.app", true},
        {"com.cafe\xcc\x81.app", true},
        {"com.\xd9\xa3.app", true},
        {"com.example.app.more", true},
        {"com.example", false},
        {"com..app", false},
        {".com.example.app", false},
        {"com.example.app.", false},
        {"com.exa mple.app", false},
        {"com.exa/mple.app", false},
        {"com.example.app\xff", false},
        {"", false},
    };
    for (const auto& row : cases) {
        // The text is streamed into the message because the line number is the same for all rows
        // and would not tell which one failed.
        EXPECT_EQ(AppIdentity::looksLikeBundleIdentifier(row.text), row.expected) << row.text;
    }
}

TEST(AppIdentityTests, ProtectsTheSystemsAndOurOwnIdentifiersInAnyCase) {
    struct Case {
        const char* identifier;
        // The identifier the program itself runs under, or nullopt when there is none to compare
        // with.
        std::optional<std::string> own;
        bool expected;
    };
    // The two protected prefixes need their dot and a further piece: "com.apple" alone and
    // "com.applesoft.tool" are both unprotected. An own identifier is compared as a whole and
    // without regard to case, so it protects "Org.Example.Mine" but not its sibling
    // "org.example.other".
    const std::vector<Case> cases = {
        {"COM.APPLE.Safari", std::nullopt, true},
        {"com.apple", std::nullopt, false},
        {"com.applesoft.tool", std::nullopt, false},
        {"Com.Tavrin.Helper", std::nullopt, true},
        {"com.tavrin", std::nullopt, false},
        {"Org.Example.Mine", std::string("org.example.MINE"), true},
        {"org.example.other", std::string("org.example.mine"), false},
        {"org.example.mine", std::nullopt, false},
        {"com.tavrin.zodiz", std::string(AppIdentity::kOwnIdentifier), true},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(AppIdentity::isProtected(row.identifier, row.own), row.expected) << row.identifier;
    }
}

TEST(AppIdentityTests, KnowsGroupIdentifiersByTheirPrefixOrAnUpperCaseTeamOfTen) {
    // A group is told by its prefix in any case, dot included, which is why "groups.com.x" fails.
    // Otherwise the first non-empty piece has to be a team of exactly ten characters in upper
    // case: "ABCDE12345" has ten, while the rows with nine and eleven fail, and so does the
    // lower-case one.
    const std::vector<TextCase> cases = {
        {"GROUP.com.x", true},      {"systemgroup.com.apple.x", true},
        {"ABCDE12345.com.x", true}, {"ABCDE12345", true},
        {"..ABCDE12345.x", true},   {"abcde12345.com.x", false},
        {"ABCDE1234.com.x", false}, {"ABCDE123456.com.x", false},
        {"groups.com.x", false},    {"", false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(AppIdentity::isGroupIdentifier(row.text), row.expected) << row.text;
    }
}

TEST(AppIdentityTests, NamesTheVendorByTheFirstTwoPiecesAndItsNameAfterAnyTopLevelDomain) {
    struct Case {
        const char* identifier;
        const char* vendor;
        const char* vendorName;
    };
    // Empty pieces are dropped before counting, so "..a..b.c" becomes a, b, c with the vendor
    // "a.b". The vendor's name is the second piece when the first is a top-level domain, otherwise
    // the first: "com.spotify.client" and "spotify.client" both give "spotify". A lone "io" has no
    // second piece and stays as it is. Results are in lower case.
    const std::vector<Case> cases = {
        {"com.Foo.Bar", "com.foo", "foo"},
        {"..a..b.c", "a.b", "a"},
        {"", "", ""},
        {"io", "io", "io"},
        {"COM.Spotify", "com.spotify", "spotify"},
        {"com.spotify.client", "com.spotify", "spotify"},
        {"spotify.client", "spotify.client", "spotify"},
        {"org.mozilla.firefox", "org.mozilla", "mozilla"},
        {"dev.zed.Zed", "dev.zed", "zed"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(AppIdentity::vendor(row.identifier), row.vendor) << row.identifier;
        EXPECT_EQ(AppIdentity::vendorName(row.identifier), row.vendorName) << row.identifier;
    }
    const auto& shared = AppIdentity::sharedComponentVendors();
    // The exact size makes adding or removing a shared vendor a deliberate act that has to be
    // repeated here.
    EXPECT_EQ(shared.size(), 8u);
    EXPECT_TRUE(shared.contains("sparkle-project"));
    EXPECT_TRUE(shared.contains("python"));
    // Looks the vendor up in the form vendorName returns, so entries of the set have to be spelled
    // that way to match.
    EXPECT_TRUE(shared.contains(AppIdentity::vendorName("org.freedesktop.Platform")));
}

TEST(AppLeftoverKindTests, EachKindKeepsItsRawValueItsClassAndAnEnglishTitle) {
    struct Case {
        AppLeftoverKind kind;
        const char* raw;
        bool regenerable;
        bool userData;
        const char* title;
    };
    // The rows follow the order of kAll, which the loop compares by index. No kind is both
    // regenerable and user data, and launchAgents and applicationScripts are neither.
    const std::vector<Case> cases = {
        {AppLeftoverKind::applicationSupport, "applicationSupport", false, true, "Application data"},
        {AppLeftoverKind::caches, "caches", true, false, "Caches"},
        {AppLeftoverKind::containers, "containers", false, true, "Sandbox data"},
        {AppLeftoverKind::groupContainers, "groupContainers", false, true, "Shared group data"},
        {AppLeftoverKind::preferences, "preferences", false, true, "Settings"},
        {AppLeftoverKind::savedState, "savedState", true, false, "Saved state"},
        {AppLeftoverKind::webData, "webData", false, true, "Web data"},
        {AppLeftoverKind::logs, "logs", true, false, "Logs"},
        {AppLeftoverKind::launchAgents, "launchAgents", false, false, "Start at login"},
        {AppLeftoverKind::applicationScripts, "applicationScripts", false, false, "Scripts"},
        {AppLeftoverKind::browserProfiles, "browserProfiles", false, true, "Browser profiles"},
    };
    // Has to stop the test, not just record a failure: the loop below indexes kAll by the rows'
    // count and would read past its end if it were shorter.
    ASSERT_EQ(cases.size(), AppLeftoverKinds::kAll.size());
    tavrin::testing::EnglishTexts texts;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& row = cases[i];
        EXPECT_EQ(AppLeftoverKinds::kAll[i], row.kind) << row.raw;
        EXPECT_EQ(AppLeftoverKinds::rawValue(row.kind), row.raw);
        EXPECT_EQ(AppLeftoverKinds::fromRawValue(row.raw), row.kind);
        EXPECT_EQ(AppLeftoverKinds::isRegenerable(row.kind), row.regenerable) << row.raw;
        EXPECT_EQ(AppLeftoverKinds::holdsUserData(row.kind), row.userData) << row.raw;
        EXPECT_EQ(AppLeftoverKinds::localizedTitle(row.kind), row.title);
    }
    // Raw values match by exact case; "Caches" is the title of that kind, while its raw value is
    // "caches".
    EXPECT_EQ(AppLeftoverKinds::fromRawValue("Caches"), std::nullopt);
    EXPECT_EQ(AppLeftoverKinds::fromRawValue(""), std::nullopt);
}

TEST(AppLeftoverKindTests, LeftoversThatDifferOnlyInHowTheyWereFoundDiffer) {
    AppLeftover byIdentifier{"/home/ana/.config/Foo", AppLeftoverKind::preferences, "org.foo.Foo", 10, false};
    AppLeftover byName = byIdentifier;
    // One flag is all that differs from here on, so equality that left it out would treat a match
    // by name like a match by identifier.
    byName.matchedByName = true;
    EXPECT_NE(byIdentifier, byName);
    EXPECT_EQ(byIdentifier, AppLeftover(byIdentifier));
}

} // namespace
