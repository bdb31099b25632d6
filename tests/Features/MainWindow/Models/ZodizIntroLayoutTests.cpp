/*
 * Checks the frames of the notch intro: step 0 plays music, step 1 cycles module pages, and step 2
 * is the small peek that also stands in for unknown steps. Frames come from at() as a function of
 * step and tick, and need() finds their pieces by name. Tables of ticks cover the first values,
 * the wrap-around and a large tick, while the other tests fix the geometry at tick 6.
 */
#include "Features/MainWindow/Models/ZodizIntroLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const HubIntroPiece& need(const HubIntroFrame& frame, const std::string& name) {
    const auto* found = frame.piece(name);
    EXPECT_NE(found, nullptr) << name;
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const HubIntroPiece kNone;
    return found ? *found : kNone;
}

HubIntroFrame at(int step, int tick) {
    return ZodizIntroLayout::frame(step, tick, {});
}

} // namespace

TEST(ZodizIntroLayout, MusicPlaysThreeSecondsPerTick) {
    struct Case {
        int tick;
        int elapsed;
        const char* elapsedText;
    };
    // Elapsed time is tick * 3 modulo the track's 204 seconds (3:24). Tick 67 gives 201, tick 68
    // reaches 204 and starts again at 0, and tick 400 gives 1200 - 5 * 204 = 180, shown as 3:00.
    const Case cases[] = {{0, 0, "0:00"},     {1, 3, "0:03"},    {6, 18, "0:18"}, {13, 39, "0:39"},
                          {400, 180, "3:00"}, {67, 201, "3:21"}, {68, 0, "0:00"}};
    for (const auto& c : cases) {
        const auto frame = at(0, c.tick);
        const auto& notch = need(frame, "zodiz");
        EXPECT_EQ(notch.value("elapsed"), c.elapsed) << c.tick;
        EXPECT_EQ(notch.text("elapsedText"), c.elapsedText) << c.tick;
        EXPECT_EQ(notch.text("lengthText"), "3:24");
        // The divisor is written 204.0 so that the expected share is not cut to 0 by integer
        // division.
        EXPECT_DOUBLE_EQ(notch.value("progress"), c.elapsed / 204.0) << c.tick;
        // 178 plus half of 380 is 368, the middle of the 736-wide stage. The notches of the other
        // steps keep that centre at their own widths.
        EXPECT_DOUBLE_EQ(notch.x, 178);
        EXPECT_DOUBLE_EQ(notch.width, 380);
        EXPECT_DOUBLE_EQ(notch.y, 0);
        const auto& pointer = need(frame, "pointer");
        EXPECT_DOUBLE_EQ(pointer.x, 470);
        EXPECT_DOUBLE_EQ(pointer.y, 118);
        const auto& callout = need(frame, "callout");
        EXPECT_EQ(callout.text("key"), "hub.intro.zodiz.call.hover");
        EXPECT_DOUBLE_EQ(callout.y, 214);
        EXPECT_DOUBLE_EQ(callout.width, 736);
    }
}

TEST(ZodizIntroLayout, PagesCycleEveryTwoTicksWithTabAndCardTogether) {
    struct Case {
        int tick;
        int page;
        const char* nameKey;
    };
    // The page is tick / 2, rounded down, modulo the five pages: tick 13 gives 6 and so page 1,
    // tick 11 gives 5 and so page 0 again.
    const Case cases[] = {{0, 0, "module.music"}, {1, 0, "module.music"},   {6, 3, "module.monitor"},
                          {13, 1, "module.tray"}, {400, 0, "module.music"}, {8, 4, "module.focus"},
                          {11, 0, "module.music"}};
    for (const auto& c : cases) {
        const auto frame = at(1, c.tick);
        const auto& card = need(frame, "card");
        EXPECT_EQ(card.value("page"), c.page) << c.tick;
        EXPECT_EQ(card.text("nameKey"), c.nameKey) << c.tick;
        // All tabs are read, not just the current one, so a second tab left highlighted fails as
        // well.
        for (int tab = 0; tab < ZodizIntroLayout::kPageCount; ++tab) {
            EXPECT_EQ(need(frame, "tab" + std::to_string(tab)).value("current"), tab == c.page ? 1 : 0)
                << c.tick << " tab " << tab;
        }
    }
    // Over a long run the card and the highlighted tab never part.
    for (int tick = 6; tick < 200; ++tick) {
        const auto frame = at(1, tick);
        const int page = static_cast<int>(need(frame, "card").value("page"));
        // These two stop the test at once, since the page number is used next to build a tab's
        // name.
        ASSERT_GE(page, 0);
        ASSERT_LT(page, ZodizIntroLayout::kPageCount);
        EXPECT_EQ(need(frame, "tab" + std::to_string(page)).value("current"), 1) << tick;
    }
}

TEST(ZodizIntroLayout, PagesRowFitsInsideTheNotch) {
    const auto frame = at(1, 6);
    const auto& notch = need(frame, "zodiz");
    EXPECT_DOUBLE_EQ(notch.x, 158);
    EXPECT_DOUBLE_EQ(notch.width, 420);
    EXPECT_DOUBLE_EQ(need(frame, "tab0").x, 176);
    // Tabs repeat every 36 points, which puts the fifth at 320.
    EXPECT_DOUBLE_EQ(need(frame, "tab4").x, 176 + 4 * 36);
    // The quick actions end at the trailing inset, after a gap from the tabs.
    EXPECT_DOUBLE_EQ(need(frame, "action3").x + 24, 560);
    // With a tab 30 wide, the last one ends at 350 and the first action may start no earlier than
    // 358.
    EXPECT_GE(need(frame, "action0").x, need(frame, "tab4").x + 30 + 8);
    const auto& card = need(frame, "card");
    // The card is the notch's 420 less 18 at either side, the same inset that puts the first tab
    // at 158 + 18 = 176.
    EXPECT_DOUBLE_EQ(card.width, 384);
    EXPECT_GE(card.height, 70);
    EXPECT_LE(card.y + card.height + 16, notch.height);
}

TEST(ZodizIntroLayout, PageListTakesTheManifestsKeys) {
    const auto pages = ZodizIntroLayout::pages();
    // The order matters: the card's page number is an index into this list, so tick 6 above, on
    // page 3, shows module.monitor. The first page takes its name from module.music but its
    // description from module.zodiz.desc.
    const char* names[] = {"module.music", "module.tray", "module.clipboard", "module.monitor",
                           "module.focus"};
    const char* details[] = {"module.zodiz.desc", "module.tray.desc", "module.clipboard.desc",
                             "module.monitor.desc", "module.focus.desc"};
    const char* symbols[] = {"music.note", "tray.full", "doc.on.clipboard",
                             "gauge.with.dots.needle.bottom.50percent", "target"};
    for (size_t index = 0; index < pages.size(); ++index) {
        EXPECT_EQ(pages[index].nameKey, names[index]);
        EXPECT_EQ(pages[index].detailKey, details[index]);
        EXPECT_EQ(pages[index].symbol, symbols[index]);
    }
}

TEST(ZodizIntroLayout, PeekBarsAndRingFollowTheTick) {
    struct Case {
        int tick;
        double bars[4];
        double ring;
    };
    // The bar heights fit a pattern that repeats every three ticks, which is why 400 (remainder 1)
    // matches tick 1 and 39 matches tick 0. The ring grows by 0.01 a tick from 0.35, so tick 39
    // gives 0.74, and by tick 400 it is back at 0.35.
    const Case cases[] = {{0, {5, 10, 6, 11}, 0.35}, {1, {8, 13, 9, 5}, 0.36},   {6, {5, 10, 6, 11}, 0.41},
                          {13, {8, 13, 9, 5}, 0.48}, {400, {8, 13, 9, 5}, 0.35}, {39, {5, 10, 6, 11}, 0.74}};
    for (const auto& c : cases) {
        const auto frame = at(2, c.tick);
        for (int bar = 0; bar < 4; ++bar) {
            const auto& piece = need(frame, "bar" + std::to_string(bar));
            EXPECT_DOUBLE_EQ(piece.height, c.bars[bar]) << c.tick << " bar " << bar;
            // Centred in the 32-high notch.
            EXPECT_DOUBLE_EQ(piece.y + piece.height / 2, 16);
        }
        EXPECT_NEAR(need(frame, "ring").value("fraction"), c.ring, 1e-9) << c.tick;
        EXPECT_GT(need(frame, "ring").value("animate"), 0);
    }
}

TEST(ZodizIntroLayout, PeekWingsAndCalloutsSitUnderTheNotchEnds) {
    const auto frame = at(2, 6);
    const auto& notch = need(frame, "zodiz");
    EXPECT_DOUBLE_EQ(notch.x, 238);
    EXPECT_DOUBLE_EQ(notch.x + notch.width, 498);
    EXPECT_DOUBLE_EQ(notch.height, 32);
    EXPECT_DOUBLE_EQ(need(frame, "artwork").x, 252);
    const auto& ring = need(frame, "ring");
    // Both wings keep 14 points from the notch's ends: the artwork starts at 238 + 14 and the ring
    // ends at 498 - 14.
    EXPECT_DOUBLE_EQ(ring.x + ring.width, 498 - 14);
    // The last bar, 2.5 wide, needs a gap of at least 6 before the ring; the tiny allowance only
    // absorbs rounding.
    EXPECT_LE(need(frame, "bar3").x + 2.5 + 6, ring.x + 1e-9);
    const auto& music = need(frame, "calloutMusic");
    EXPECT_DOUBLE_EQ(music.x, 238);
    EXPECT_DOUBLE_EQ(music.y, 52);
    const auto& focus = need(frame, "calloutFocus");
    // The focus call-out is pinned by its right edge and the music one by its left, so each lines
    // up with its own end of the notch.
    EXPECT_DOUBLE_EQ(focus.x + focus.width, 498);
    EXPECT_EQ(focus.value("align"), 1);
    const auto& note = need(frame, "note");
    EXPECT_DOUBLE_EQ(note.y, 150);
    EXPECT_DOUBLE_EQ(note.x + note.width / 2, 368);
}

TEST(ZodizIntroLayout, AnyOtherStepIsThePeek) {
    for (int step : {2, 3, 5, -1}) {
        EXPECT_EQ(at(step, 9), at(2, 9)) << step;
    }
    // Guards the loop above: if frames compared equal whatever the step, those checks would pass
    // without proving anything.
    EXPECT_NE(at(1, 9), at(2, 9));
}
