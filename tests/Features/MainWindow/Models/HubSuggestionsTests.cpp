/*
 * Checks which suggestions the home page can offer and how dismissed ones are remembered.
 * HubSuggestions::make builds an ordered list from the active modules and the free disk reading,
 * and choose picks the first whose id is not among the dismissed. HubDismissedSuggestions keeps
 * those ids as one comma-separated text, so each round parses the text, chooses, and appends the
 * id just dismissed.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubHomeText.h"
#include "Features/MainWindow/Models/HubSuggestions.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using M = TavrinModuleID;

const std::set<M> kAll{M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus};

std::vector<std::string> ids(const std::vector<HubSuggestion>& list) {
    std::vector<std::string> result;
    for (const auto& s : list) {
        result.push_back(s.id);
    }
    return result;
}

// Takes the set by value, so the shared full set stays intact for the other cases.
std::set<M> without(std::set<M> set, std::initializer_list<M> off) {
    for (M id : off) {
        set.erase(id);
    }
    return set;
}

} // namespace

TEST(HubSuggestions, CandidatesInOrder) {
    tavrin::testing::EnglishTexts texts;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::set<M> active;
        std::optional<double> disk;
        std::vector<std::string> ids;
    };
    // The disk comes first, then focus, then clipboard. The disk limit is strict: 20.0 GB offers
    // nothing, 19.99 does. With the cleaner on, low space suggests a review; with it off, it
    // suggests meeting the cleaner. Infinite and NaN readings are ignored, even minus infinity,
    // though a finite -3 counts as low.
    const Case cases[] = {
        {"everything on, no reading", kAll, std::nullopt, {}},
        {"exactly 20 GB", kAll, 20.0, {}},
        {"just below 20 GB", kAll, 19.99, {"diskReview"}},
        {"low disk, cleaner off", without(kAll, {M::cleaner}), 12.5, {"diskMeetCleaner"}},
        {"all three",
         without(kAll, {M::cleaner, M::focus, M::clipboard}),
         1,
         {"diskMeetCleaner", "meetFocus", "meetClipboard"}},
        {"focus and clipboard off, plenty free",
         without(kAll, {M::focus, M::clipboard}),
         50,
         {"meetFocus", "meetClipboard"}},
        {"reading not a number", kAll, nan, {}},
        {"reading minus infinity", kAll, -inf, {}},
        {"reading plus infinity", kAll, inf, {}},
        {"negative reading counts as nothing free", kAll, -3, {"diskReview"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(HubSuggestions::make(c.active, c.disk)), c.ids) << c.name;
    }
}

TEST(HubSuggestions, FieldsOfEachSuggestion) {
    tavrin::testing::EnglishTexts texts;
    // 12.5 GB goes in as a reading and must come out as the text of 12.5 * 10^9 bytes, the same
    // decimal conversion the status line uses.
    const std::string byteText = TavrinByteFormat::string(12'500'000'000, texts.locale);
    const auto meet = HubSuggestions::make(without(kAll, {M::cleaner, M::focus, M::clipboard}), 12.5);
    ASSERT_EQ(meet.size(), 3U);
    EXPECT_EQ(meet[0], (HubSuggestion{"diskMeetCleaner", loc("hub.suggestion.disk", byteText),
                                      loc("hub.suggestion.meetCleaner"), HubSuggestion::Target::gallery()}));
    EXPECT_NE(meet[0].text.find("12.5 GB"), std::string::npos) << meet[0].text;
    EXPECT_EQ(meet[1], (HubSuggestion{"meetFocus", loc("hub.suggestion.focus"),
                                      loc("hub.suggestion.meetFocus"), HubSuggestion::Target::gallery()}));
    EXPECT_EQ(meet[2],
              (HubSuggestion{"meetClipboard", loc("hub.suggestion.clipboard"),
                             loc("hub.suggestion.meetClipboard"), HubSuggestion::Target::gallery()}));

    const auto review = HubSuggestions::make(kAll, 8);
    ASSERT_EQ(review.size(), 1U);
    EXPECT_EQ(review[0].actionTitle, loc("hub.suggestion.disk.review"));
    // An active cleaner can be opened directly, whereas the suggestions for modules that are off
    // lead to the gallery.
    EXPECT_EQ(review[0].target, HubSuggestion::Target::moduleTarget(M::cleaner));
    EXPECT_NE(review[0].text, "hub.suggestion.disk") << "a text in the tables";
}

TEST(HubSuggestions, ChoiceSkipsWhatWasDismissed) {
    tavrin::testing::EnglishTexts texts;
    const auto candidates = HubSuggestions::make(without(kAll, {M::focus, M::clipboard}), 50);
    std::string stored;
    std::vector<std::string> shown;
    // Each pass feeds the stored text back through parse, as separate visits would. It goes from
    // empty to "meetFocus" to "meetFocus,meetClipboard", and then nothing is left to choose.
    while (const auto chosen = HubSuggestions::choose(candidates, HubDismissedSuggestions::parse(stored))) {
        shown.push_back(chosen->id);
        stored = HubDismissedSuggestions::appending(stored, chosen->id);
        // Stops the loop if a dismissal fails to stick; the same suggestion would otherwise be
        // chosen forever.
        ASSERT_LT(shown.size(), 5U);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"meetFocus", "meetClipboard"}));
    EXPECT_EQ(stored, "meetFocus,meetClipboard");
    // The two disk suggestions are dismissed on their own.
    EXPECT_EQ(HubSuggestions::choose(HubSuggestions::make(kAll, 8), {"diskMeetCleaner"})->id, "diskReview");
}

TEST(HubDismissedSuggestions, StoredText) {
    struct Case {
        const char* stored;
        std::vector<std::string> parsed;
        const char* afterDismissingClipboard;
    };
    // Empty entries are dropped on reading, and appending writes the text anew without them:
    // ",,meetFocus," becomes "meetFocus,meetClipboard". Spaces are kept, so " meetFocus " is a
    // different id from "meetFocus". Appending does not look for duplicates; a repeated id is
    // stored twice.
    const Case cases[] = {
        {"", {}, "meetClipboard"},
        {"meetFocus", {"meetFocus"}, "meetFocus,meetClipboard"},
        {",,meetFocus,", {"meetFocus"}, "meetFocus,meetClipboard"},
        {",", {}, "meetClipboard"},
        {" meetFocus ,diskReview", {" meetFocus ", "diskReview"}, " meetFocus ,diskReview,meetClipboard"},
        {"meetClipboard", {"meetClipboard"}, "meetClipboard,meetClipboard"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubDismissedSuggestions::parse(c.stored), c.parsed) << '"' << c.stored << '"';
        EXPECT_EQ(HubDismissedSuggestions::appending(c.stored, "meetClipboard"), c.afterDismissingClipboard)
            << '"' << c.stored << '"';
    }
}
