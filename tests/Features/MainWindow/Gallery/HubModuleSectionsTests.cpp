/*
 * Checks how the gallery turns a list of module manifests, a typed query and an optional category
 * into sections. The tests run HubModuleSections::make and reduce its result with shapeOf to
 * categories and module ids, so that a failure shows which module is missing or misplaced. The
 * language set by the AppTexts object decides which names the query is held against, while the
 * matching rule itself is tested apart, through nameMatches with an explicit locale.
 */
#include "Features/MainWindow/Gallery/HubModuleSections.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

using Cat = TavrinModuleCategory;
using ID = TavrinModuleID;
using Shape = std::vector<std::pair<Cat, std::vector<ID>>>;

// Both levels are vectors, so comparing two shapes checks the order of the sections and of the
// modules inside them, not just which ones are there.
Shape shapeOf(const std::vector<HubModuleSections::Section>& sections) {
    Shape shape;
    for (const auto& section : sections) {
        std::vector<ID> ids;
        for (const auto& manifest : section.modules) {
            ids.push_back(manifest.id);
        }
        shape.emplace_back(section.category, ids);
    }
    return shape;
}

TEST(HubModuleSections, GroupsByCategoryAndNarrowsByNameAndChip) {
    tavrin::testing::AppTexts texts{"en"};
    struct Case {
        const char* query;
        std::optional<Cat> category;
        Shape shape;
    };
    const Shape all = {{Cat::desktop, {ID::zodiz, ID::tray, ID::clipboard}},
                       {Cat::productivity, {ID::focus}},
                       {Cat::system, {ID::monitor, ID::cleaner}}};
    // The query and the category narrow together: "o" within system leaves monitor but drops
    // cleaner. A section that loses its last module goes away whole, as "r" shows by leaving no
    // productivity section.
    const Case cases[] = {
        {"", std::nullopt, all},
        // Only white space: the same as no query.
        {" \n\t\u00a0", std::nullopt, all},
        {"  CLIP ", std::nullopt, {{Cat::desktop, {ID::clipboard}}}},
        {"r",
         std::nullopt,
         {{Cat::desktop, {ID::tray, ID::clipboard}}, {Cat::system, {ID::monitor, ID::cleaner}}}},
        {"", Cat::system, {{Cat::system, {ID::monitor, ID::cleaner}}}},
        {"o", Cat::system, {{Cat::system, {ID::monitor}}}},
        // Choosing a category whose modules the query misses leaves nothing.
        {"perf", Cat::desktop, {}},
        // Descriptions, identifiers and category names are not searched.
        {"desktop", std::nullopt, {}},
        {"zodiz", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(shapeOf(HubModuleSections::make(TavrinModuleManifest::all(), c.query, c.category)),
                  c.shape);
    }
}

// Two orders are at work. Sections follow the category order, so desktop comes before productivity
// although focus is given first; inside desktop, clipboard stays ahead of zodiz as in the input.
// No system section appears, since no module of it was given.
TEST(HubModuleSections, KeepsTheInputOrderAndMissesModulesNotGiven) {
    tavrin::testing::AppTexts texts{"en"};
    const std::vector<TavrinModuleManifest> given = {TavrinModuleManifest::manifest(ID::focus),
                                                     TavrinModuleManifest::manifest(ID::clipboard),
                                                     TavrinModuleManifest::manifest(ID::zodiz)};
    EXPECT_EQ(shapeOf(HubModuleSections::make(given, "", std::nullopt)),
              (Shape{{Cat::desktop, {ID::clipboard, ID::zodiz}}, {Cat::productivity, {ID::focus}}}));
}

TEST(HubModuleSections, SearchesTheNamesOfTheLanguageInUse) {
    tavrin::testing::AppTexts texts{"es"};
    // The manifests stay the same in both languages; the Spanish name is what "PORTA" finds and
    // "clip" misses.
    const auto all = TavrinModuleManifest::all();
    EXPECT_EQ(shapeOf(HubModuleSections::make(all, "PORTA", std::nullopt)),
              (Shape{{Cat::desktop, {ID::clipboard}}}));
    EXPECT_TRUE(HubModuleSections::make(all, "clip", std::nullopt).empty());
}

TEST(HubModuleSections, IgnoresCaseAsTheLocaleFoldsItAndKeepsMarks) {
    struct Case {
        const char* name;
        const char* query;
        const char* locale;
        bool matches;
    };
    // Folding may change the length of a text, as ß becomes ss, so a match can't be made character
    // by character. In English both capital I's of the query fold to a dotted i, which the ı in
    // the name is not, hence the false for "IŞIK" there.
    const Case cases[] = {
        {"Café", "CAFÉ", "en_US", true},
        {"Café", "cafe", "en_US", false},
        // Precomposed and decomposed accents are the same text.
        {"Cafe\u0301", "caf\u00e9", "en_US", true},
        // A match may not end inside a character.
        {"Cafe\u0301", "cafe", "en_US", false},
        {"Straße", "STRASSE", "de_DE", true},
        // The dotless and dotted i are letters of their own in Turkish.
        {"Işık", "IŞIK", "tr_TR", true},
        {"Işık", "IŞIK", "en_US", false},
        {"İstanbul", "istanbul", "tr_TR", true},
        {"İstanbul", "istanbul", "en_US", false},
        {"Notch", "  no\n", "en_US", true},
        {"Notch", "", "en_US", true},
        {"Notch", "notches", "en_US", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.query + " / " + c.locale);
        EXPECT_EQ(HubModuleSections::nameMatches(c.name, c.query, platform::Locale(c.locale)), c.matches);
    }
}

} // namespace
