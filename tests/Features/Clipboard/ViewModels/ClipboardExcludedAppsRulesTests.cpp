/*
 * Checks the rules behind a list of excluded apps: naming an app, adding and removing ids, and
 * picking the rows a person can still choose from. The fixture fills a fake workspace with five
 * installed apps, and the tests hand that workspace, or a name lookup made from it, to the rules.
 * Ids are what the lists hold, while names decide the order, so an id without a name needs a rule
 * of its own.
 */
#include "Features/Clipboard/ViewModels/ClipboardExcludedAppsRules.h"

#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = ClipboardExcludedAppsRules;

class ClipboardExcludedAppsRulesTest : public ::testing::Test {
protected:
    // The names mix upper case, lower case and an accented initial, so a sort by code point and a
    // sort that ignores case give different orders.
    ClipboardExcludedAppsRulesTest() {
        install("org.example.Zeta", "Zeta");
        install("org.example.alpha", "alpha");
        install("org.example.Beta", "Beta");
        // Canonically equivalent names sort alike: precomposed and decomposed "É".
        install("org.example.Eclair1", "\xC3\x89"
                                       "clair");
        // The literal is split because a hex escape takes in all the hex digits that follow it,
        // and the c of "clair" is one.
        install("org.example.Eclair2", "E\xCC\x81"
                                       "clair");
    }
    void install(const std::string& id, const std::string& name) {
        workspace.installed[id] = {"/apps/" + id + ".desktop", name, nullptr};
    }

    platform::testing::FakeWorkspace workspace;
};

TEST_F(ClipboardExcludedAppsRulesTest, NamesAnInstalledAppElseItsId) {
    EXPECT_EQ(Rules::name("org.example.Zeta", workspace), "Zeta");
    EXPECT_EQ(Rules::name("org.example.Gone", workspace), "org.example.Gone");
}

TEST_F(ClipboardExcludedAppsRulesTest, AddingCollapsesRepeatsAndSortsByCodePoint) {
    // Z is 0x5A, a is 0x61 and o is 0x6F, which gives Zeta, alpha and then the bare id
    // "org.example.Gone".
    const auto name = Rules::nameLookup(workspace);
    // Upper case before lower case; an uninstalled id sorts by itself.
    EXPECT_EQ(Rules::adding({"org.example.alpha", "org.example.alpha"},
                            {"org.example.Zeta", "org.example.alpha", "org.example.Gone"}, name),
              (std::vector<std::string>{"org.example.Zeta", "org.example.alpha", "org.example.Gone"}));
    // By raw bytes the decomposed name would come first, as it starts with a plain E. Compared
    // canonically the two names tie, and Eclair1 leads although Eclair2 was chosen before it.
    const auto eclairs =
        Rules::adding({}, {"org.example.Eclair2", "org.example.Beta", "org.example.Eclair1"}, name);
    EXPECT_EQ(eclairs,
              (std::vector<std::string>{"org.example.Beta", "org.example.Eclair1", "org.example.Eclair2"}));
    // Nothing chosen still rewrites the list without its repeats.
    EXPECT_EQ(Rules::adding({"b", "a", "b"}, {}, name), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ClipboardExcludedAppsRulesTest, RemovingTakesEveryCopyAndKeepsTheOrder) {
    EXPECT_EQ(Rules::removing({"c", "a", "c", "b"}, "c"), (std::vector<std::string>{"a", "b"}));
    // Ids are compared exactly, so "C" leaves "c" in place.
    EXPECT_EQ(Rules::removing({"c", "a"}, "C"), (std::vector<std::string>{"c", "a"}));
}

TEST_F(ClipboardExcludedAppsRulesTest, PickerListsTheAppsNotExcludedMatchingTheSearch) {
    const auto rows = [&](const std::vector<std::string>& excluded, const std::string& query) {
        std::vector<std::string> out;
        for (const auto& app : Rules::pickerRows(workspace.installedApplications(), excluded, query)) {
            out.push_back(app.bundleIdentifier);
        }
        return out;
    };
    // Read as a person sorts: letter case aside.
    EXPECT_EQ(rows({}, ""),
              (std::vector<std::string>{"org.example.alpha", "org.example.Beta", "org.example.Eclair1",
                                        "org.example.Eclair2", "org.example.Zeta"}));
    // A query of blanks filters nothing; only the excluded app is missing from the five.
    EXPECT_EQ(rows({"org.example.Beta"}, "  "),
              (std::vector<std::string>{"org.example.alpha", "org.example.Eclair1", "org.example.Eclair2",
                                        "org.example.Zeta"}));
    EXPECT_EQ(rows({}, "ZE"), (std::vector<std::string>{"org.example.Zeta"}));
    EXPECT_EQ(rows({}, "nothing"), std::vector<std::string>{});
}

} // namespace
