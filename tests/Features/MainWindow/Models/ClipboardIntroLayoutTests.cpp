/*
 * Checks the pictures of the clipboard's intro: copying, searching and pinning.
 * ClipboardIntroLayout::frame builds each one from a step, a tick, the current time and a
 * calendar, so the tests can fix all four and compare plain values. The helpers reduce a frame to
 * the names or contents of its pieces, in order. Sample contents come from the localization
 * tables, so the tests that read them first set up the English texts.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/ClipboardIntroLayout.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2026-01-15 12:00 UTC, seconds since 2001-01-01 UTC: far from midnight.
constexpr double kNoon = 789'134'400;

TavrinCalendarModel::Calendar utc() {
    // A fixed locale and time zone keep the day headers the same on machines set to other zones.
    return TavrinCalendarModel::Calendar(platform::Locale("en_US_POSIX"), "UTC");
}

HubIntroFrame frameAt(int step, int tick, double now = kNoon) {
    return ClipboardIntroLayout::frame(step, tick, HubIntroContext{now}, utc());
}

// The pointers lead into the frame, so callers have to keep it alive while they use them.
std::vector<const HubIntroPiece*> named(const HubIntroFrame& frame, std::string_view name) {
    std::vector<const HubIntroPiece*> found;
    for (const auto& piece : frame.pieces) {
        if (piece.name == name) {
            found.push_back(&piece);
        }
    }
    return found;
}

std::vector<std::string> rowContents(const HubIntroFrame& frame) {
    std::vector<std::string> contents;
    for (const auto* row : named(frame, "row")) {
        contents.push_back(row->text("content"));
    }
    return contents;
}

std::vector<std::string> order(const HubIntroFrame& frame) {
    std::vector<std::string> names;
    for (const auto& piece : frame.pieces) {
        // Headers are told apart by their kind, so a row that lands under the wrong day shows up
        // in the order of names.
        names.push_back(piece.name == "header" ? "header:" + piece.text("kind") : piece.name);
    }
    return names;
}

} // namespace

TEST(ClipboardIntroLayout, CopyingCyclesThePoolEveryThreeTicks) {
    tavrin::testing::EnglishTexts texts;
    const std::string meeting = loc("hub.intro.sample.meeting");
    const std::string web = ClipboardIntroLayout::kWebAddress;
    const std::string code = ClipboardIntroLayout::kCode;
    const std::string email = loc("hub.intro.sample.email");
    const std::string budget = loc("hub.intro.sample.budget");
    struct Case {
        int tick;
        int start;
        std::vector<std::string> rows;
    };
    // The start is the tick divided by 3, modulo the five entries of the pool: tick 13 gives 4,
    // and tick 400 gives 133, so 3. Rows then run backwards through the pool, the newest copy
    // first. From start 2 they are entries 2, 1, 0 and 4; the one left out, 3, is the next to be
    // copied.
    const Case cases[] = {
        {0, 0, {meeting, budget, email, code}}, {1, 0, {meeting, budget, email, code}},
        {6, 2, {code, web, meeting, budget}},   {13, 4, {budget, email, code, web}},
        {400, 3, {email, code, web, meeting}},
    };
    for (const auto& c : cases) {
        const auto frame = frameAt(0, c.tick);
        EXPECT_EQ(order(frame), (std::vector<std::string>{"note", "keys", "arrow", "window", "header:today",
                                                          "row", "row", "row", "row", "callout"}))
            << c.tick;
        EXPECT_EQ(frame.piece("window")->value("start"), c.start) << c.tick;
        // The text selected in the note is the one that heads the list, so both halves of the
        // picture show the same copy.
        EXPECT_EQ(frame.piece("note")->text("selection"), c.rows[0]) << c.tick;
        EXPECT_EQ(rowContents(frame), c.rows) << c.tick;
        const auto rows = named(frame, "row");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows are three minutes apart, and the first was copied just now.
            EXPECT_DOUBLE_EQ(ClipboardIntroLayout::entryOf(*rows[i], kNoon).timestamp,
                             kNoon - 180.0 * static_cast<double>(i));
            EXPECT_EQ(rows[i]->value("selected"), i == 0 ? 1 : 0);
            EXPECT_EQ(rows[i]->value("pinned"), 0);
        }
    }
}

TEST(ClipboardIntroLayout, CopyingPlacesItsPiecesOnTheStage) {
    tavrin::testing::EnglishTexts texts;
    const auto frame = frameAt(0, 6);
    const auto& note = *frame.piece("note");
    EXPECT_EQ((std::vector<double>{note.x, note.y, note.width, note.height}),
              (std::vector<double>{30, 44, 290, 23 + 150}));
    EXPECT_EQ(frame.piece("keys")->x, 236);
    EXPECT_EQ(frame.piece("keys")->y, 150);
    EXPECT_EQ(frame.piece("keys")->text("first"), "Ctrl");
    EXPECT_EQ(frame.piece("arrow")->x, 336);
    EXPECT_EQ(frame.piece("arrow")->y, 120);
    const auto& window = *frame.piece("window");
    EXPECT_EQ(window.x, 362);
    EXPECT_EQ(window.y, 46);
    EXPECT_DOUBLE_EQ(window.width, 460 * 0.72);
    // Only the content is scaled: 370 * 0.72 = 266.4, plus the 23 of the bar, makes 289.4.
    EXPECT_DOUBLE_EQ(window.height, 22 + 1 + 370 * 0.72) << "the title bar keeps its size";
    EXPECT_EQ(window.value("logicalWidth"), 460);
    EXPECT_EQ(window.value("scale"), 0.72);
    EXPECT_EQ(frame.piece("callout")->text("key"), "hub.intro.clipboard.call.copy");
    EXPECT_EQ(frame.piece("callout")->x, 60);
    EXPECT_EQ(frame.piece("callout")->y, 236);
}

TEST(ClipboardIntroLayout, TheCopiedRowsKeepThePoolsIdentity) {
    tavrin::testing::EnglishTexts texts;
    const auto pool = ClipboardIntroLayout::pool(kNoon);
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_EQ(pool[2].contentType, TextContentType::codeOrScript);
    EXPECT_EQ(pool[1].contentType, TextContentType::url);
    // Start 2 puts the pool's third entry on top, and the row takes over its id. A fresh id for
    // every frame would make the list treat it as a new row.
    EXPECT_EQ(frameAt(0, 6).piece("row")->text("id"), pool[2].id);
    // One tick later the same entry is still the same row: it does not
    // leave and come back.
    EXPECT_EQ(frameAt(0, 6), frameAt(0, 7));
    // Nor does a second of the wall clock change the list.
    EXPECT_EQ(frameAt(0, 6), frameAt(0, 7, kNoon + 1));
    EXPECT_EQ(frameAt(2, 6), frameAt(2, 7, kNoon + 1));
}

TEST(ClipboardIntroLayout, SearchingTypesTheQueryAndNarrowsTheList) {
    tavrin::testing::EnglishTexts texts;
    const std::string query = loc("hub.intro.sample.query");
    ASSERT_EQ(query, "invoice");
    // The length of the query sets the rhythm of the animation, which repeats after n + 4 = 11
    // ticks.
    const int n = 7;
    const std::string invoice1 = loc("hub.intro.sample.invoice1");
    const std::string invoice2 = loc("hub.intro.sample.invoice2");
    const std::vector<std::string> all{invoice1, invoice2, loc("hub.intro.sample.meeting"),
                                       loc("hub.intro.sample.budget")};
    struct Case {
        int tick;
        std::string typed;
        std::vector<std::string> rows;
    };
    // The number of letters typed is the tick modulo 11, up to 7. Tick 13 gives 2, so "in", which
    // the meeting text contains too; tick 400 gives 4, so "invo", which only the invoices match.
    const Case cases[] = {
        {0, "", all},
        {1, "i", all},
        {6, "invoic", {invoice1, invoice2}},
        // The whole query stands for four ticks, then the box empties.
        {7, "invoice", {invoice1, invoice2}},
        {10, "invoice", {invoice1, invoice2}},
        {11, "", all},
        {13, "in", {invoice1, invoice2, loc("hub.intro.sample.meeting")}},
        {400, query.substr(0, static_cast<std::size_t>(400 % (n + 4))), {invoice1, invoice2}},
    };
    for (const auto& c : cases) {
        const auto frame = frameAt(1, c.tick);
        EXPECT_EQ(frame.piece("search")->text("typed"), c.typed) << c.tick;
        EXPECT_EQ(rowContents(frame), c.rows) << c.tick;
        const auto chips = named(frame, "chip");
        ASSERT_EQ(chips.size(), 2u);
        EXPECT_EQ(chips[0]->text("option"), "all");
        EXPECT_EQ(chips[0]->value("on"), 1);
        EXPECT_EQ(chips[1]->text("option"), "text");
        EXPECT_EQ(chips[1]->value("on"), 0);
        // The counts follow the narrowed list, not the whole one. The samples are all text, so
        // both chips show the same number.
        EXPECT_EQ(chips[0]->value("count"), static_cast<double>(c.rows.size())) << c.tick;
        EXPECT_EQ(chips[1]->value("count"), static_cast<double>(c.rows.size())) << c.tick;
        EXPECT_EQ(named(frame, "row").front()->value("selected"), 1);
    }
    const auto window = *frameAt(1, 6).piece("window");
    EXPECT_EQ((std::vector<double>{window.x, window.y, window.value("logicalWidth"), window.value("scale")}),
              (std::vector<double>{150, 30, 560, 0.7}));
    EXPECT_EQ(frameAt(1, 6).piece("callout")->x, 560);
    EXPECT_EQ(frameAt(1, 6).piece("callout")->y, 136);
}

// Works on entries made here, so no texts need to be set up. The query is not trimmed: " invoice"
// is found in "the invoice list", where a space precedes the word, but not in "Invoice 1042",
// which begins with it.
TEST(ClipboardIntroLayout, TheSearchIgnoresCaseButNotSpaces) {
    const std::vector<TextItem> entries{
        TextItem("a", "Invoice 1042", 0, false),
        TextItem("b", "the invoice list", 0, false),
        TextItem("c", "Budget", 0, false),
    };
    const auto contents = [&](const std::string& typed) {
        std::vector<std::string> found;
        for (const auto& item : ClipboardIntroLayout::narrowed(entries, typed)) {
            found.push_back(item.id);
        }
        return found;
    };
    EXPECT_EQ(contents(""), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(contents("INVOICE"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(contents("invoice"), contents("INVOICE"));
    EXPECT_EQ(contents(" invoice"), (std::vector<std::string>{"b"})) << "a leading space takes part";
    EXPECT_EQ(contents("receipt"), (std::vector<std::string>{}));
}

TEST(ClipboardIntroLayout, PinningMovesTheColourBetweenGroups) {
    tavrin::testing::EnglishTexts texts;
    const std::string email = loc("hub.intro.sample.email");
    const std::string colour = ClipboardIntroLayout::kColour;
    const std::string web = ClipboardIntroLayout::kWebAddress;
    const std::string meeting = loc("hub.intro.sample.meeting");
    // Pinning adds no row. The colour leaves today's group and goes to the top of the pinned one,
    // ahead of the email, so the header for today moves down by one place.
    const std::vector<std::string> unpinned{"window", "header:pinned", "row", "header:today",
                                            "row",    "row",           "row", "callout"};
    const std::vector<std::string> pinned{"window",       "header:pinned", "row", "row",
                                          "header:today", "row",           "row", "callout"};
    struct Case {
        int tick;
        bool colourPinned;
    };
    // The ticks fit a change every three: 6 / 3 = 2 and 13 / 3 = 4 are even, so unpinned; 400 / 3
    // = 133 is odd, so pinned, as is 9 / 3 = 3 below.
    for (const auto& c : {Case{0, false}, Case{1, false}, Case{6, false}, Case{13, false}, Case{400, true}}) {
        const auto frame = frameAt(2, c.tick);
        EXPECT_EQ(frame.piece("window")->value("colourPinned"), c.colourPinned ? 1 : 0) << c.tick;
        EXPECT_EQ(order(frame), c.colourPinned ? pinned : unpinned) << c.tick;
        EXPECT_EQ(rowContents(frame), c.colourPinned
                                          ? (std::vector<std::string>{colour, email, web, meeting})
                                          : (std::vector<std::string>{email, colour, web, meeting}))
            << c.tick;
        for (const auto* row : named(frame, "row")) {
            // The selection stays with the colour as it moves, so it is on the second row before
            // pinning and on the first after.
            EXPECT_EQ(row->value("selected"), row->text("content") == colour ? 1 : 0);
        }
    }
    EXPECT_EQ(frameAt(2, 9).piece("window")->value("colourPinned"), 1);
    const auto window = *frameAt(2, 6).piece("window");
    EXPECT_EQ((std::vector<double>{window.x, window.y, window.value("logicalWidth"), window.value("scale")}),
              (std::vector<double>{176, 28, 520, 0.72}));
    const auto note = *frameAt(2, 6).piece("callout");
    EXPECT_EQ((std::vector<double>{note.x, note.y, note.width}), (std::vector<double>{566, 130, 150}));
}

TEST(ClipboardIntroLayout, PinningJustAfterMidnightShowsYesterday) {
    tavrin::testing::EnglishTexts texts;
    // 00:05 UTC: the web address (10 min ago) and the meeting (20 min ago)
    // were copied yesterday, the colour (1 min ago) today.
    const double fiveAfterMidnight = kNoon - 12 * 3600 + 300;
    const auto frame = frameAt(2, 6, fiveAfterMidnight);
    // The pinned email has no day header: days divide only the entries that are not pinned.
    EXPECT_EQ(order(frame), (std::vector<std::string>{"window", "header:pinned", "row", "header:today", "row",
                                                      "header:yesterday", "row", "row", "callout"}));
    // The copying step's header is today's whatever the dates.
    EXPECT_EQ(frameAt(0, 6, fiveAfterMidnight).piece("header")->text("kind"), "today");
}

TEST(ClipboardIntroLayout, StepsOutsideTheRangeDrawPinning) {
    tavrin::testing::EnglishTexts texts;
    // One step too many and one too few are both drawn as the last step, so a stray number still
    // gives a full picture.
    EXPECT_EQ(frameAt(3, 6), frameAt(2, 6));
    EXPECT_EQ(frameAt(-1, 6), frameAt(2, 6));
}
