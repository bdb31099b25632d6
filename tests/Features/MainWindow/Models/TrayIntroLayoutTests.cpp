/*
 * Pins the positions, sizes and flags of the tray intro's frames for given steps and ticks. Each
 * test builds frames through at(), looks pieces up by name with need() and compares them with
 * literal numbers. In steps 0 and 1 the tick moves a dragged card between two places; step 2
 * ignores the tick and also answers for steps 3 and -1.
 */
#include "Features/MainWindow/Models/TrayIntroLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The result refers to a piece held by the frame, so the frame must outlive it. A temporary frame
// works only within one full expression, as in inside(need(at(0, 8), "dragged"), window). A
// missing name records a failure and yields a default piece, so the remaining checks still run
// without a null pointer.
const HubIntroPiece& need(const HubIntroFrame& frame, const std::string& name) {
    const auto* found = frame.piece(name);
    EXPECT_NE(found, nullptr) << name;
    static const HubIntroPiece kNone;
    return found ? *found : kNone;
}

HubIntroFrame at(int step, int tick) {
    return TrayIntroLayout::frame(step, tick, {});
}

// Touching edges count as inside, and there is no tolerance for rounding.
bool inside(const HubIntroPiece& inner, const HubIntroPiece& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

TEST(TrayIntroLayout, DraggedFileFliesOutOnMultiplesOfFour) {
    struct Case {
        int step;
        int tick;
        bool in;
        double x, y, width, height;
    };
    // Ticks 0, 8 and 400 divide by four and show the card out; 1, 6 and 13 do not and show it in.
    // The full card is 96 by 72. Step 0 shrinks it to 0.85 while out (81.6 by 61.2), step 1 to 0.9
    // once in (86.4 by 64.8).
    const Case cases[] = {
        {0, 0, false, 167, 216.2, 81.6, 61.2},   {0, 1, true, 398, 56, 96, 72},
        {0, 6, true, 398, 56, 96, 72},           {0, 8, false, 167, 216.2, 81.6, 61.2},
        {0, 13, true, 398, 56, 96, 72},          {0, 400, false, 167, 216.2, 81.6, 61.2},
        {1, 0, false, 90, 230, 96, 72},          {1, 1, true, 400.8, 129.6, 86.4, 64.8},
        {1, 6, true, 400.8, 129.6, 86.4, 64.8},  {1, 8, false, 90, 230, 96, 72},
        {1, 13, true, 400.8, 129.6, 86.4, 64.8}, {1, 400, false, 90, 230, 96, 72},
    };
    for (const auto& c : cases) {
        const auto frame = at(c.step, c.tick);
        // Must stay a reference: its address is compared below with the last but one element of
        // frame.pieces, which a copy would never match.
        const auto& file = need(frame, "dragged");
        EXPECT_EQ(file.value("in"), c.in ? 1 : 0) << c.step << "@" << c.tick;
        EXPECT_NEAR(file.x, c.x, 1e-9) << c.step << "@" << c.tick;
        EXPECT_NEAR(file.y, c.y, 1e-9) << c.step << "@" << c.tick;
        EXPECT_NEAR(file.width, c.width, 1e-9);
        EXPECT_NEAR(file.height, c.height, 1e-9);
        EXPECT_EQ(file.value("moving"), 1);
        EXPECT_DOUBLE_EQ(file.value("animate"), 0.9);
        // The dragged file is drawn over everything else.
        EXPECT_EQ(&frame.pieces.back() - 1, &file) << "before the call-out only";
        // The drop zone is looked up in step 1 only, where it lights exactly while the card is in.
        if (c.step == 1) {
            EXPECT_EQ(need(frame, "dropZone").value("lit"), c.in ? 1 : 0) << c.tick;
        }
    }
}

TEST(TrayIntroLayout, ShelfRowHoldsTwoCardsAndTheSlotTheNotesLandIn) {
    const auto frame = at(0, 6);
    const auto& notch = need(frame, "zodiz");
    EXPECT_DOUBLE_EQ(notch.x, 168);
    EXPECT_DOUBLE_EQ(notch.width, 400);
    const auto& report = need(frame, "report");
    const auto& photos = need(frame, "photos");
    const auto& slot = need(frame, "slot");
    EXPECT_DOUBLE_EQ(report.x, 186);
    // A 96-wide card plus a gap of 10 gives the pitch of 106, so the row stands at 186, 292 and
    // 398.
    EXPECT_DOUBLE_EQ(photos.x, report.x + 106);
    EXPECT_DOUBLE_EQ(slot.x, photos.x + 106);
    EXPECT_TRUE(inside(slot, notch));
    // The notes card lands on the slot, right of the two cards.
    const auto& notes = need(frame, "dragged");
    EXPECT_DOUBLE_EQ(notes.x, slot.x);
    // The card rests at y 56 and may differ from the slot by up to 4 points; only x has to match.
    EXPECT_NEAR(notes.y, slot.y, 4);
    EXPECT_EQ(notes.value("zodizTheme"), 1);
    EXPECT_EQ(notes.text("key"), "hub.intro.sample.notesFile");

    const auto& window = need(frame, "window");
    EXPECT_DOUBLE_EQ(window.x, 40);
    EXPECT_DOUBLE_EQ(window.y, 196);
    EXPECT_DOUBLE_EQ(window.width, 250);
    EXPECT_EQ(window.text("key"), "hub.intro.sample.downloads");
    for (const char* name : {"plan", "installer", "windowSlot"}) {
        EXPECT_TRUE(inside(need(frame, name), window)) << name;
    }
    // Out, the notes card starts over the downloads window.
    EXPECT_TRUE(inside(need(at(0, 8), "dragged"), window));
    const auto& callout = need(frame, "callout");
    EXPECT_DOUBLE_EQ(callout.x, 330);
    EXPECT_DOUBLE_EQ(callout.y, 270);
}

TEST(TrayIntroLayout, WindowStepLandsTheReportInTheDropZone) {
    const auto in = at(1, 6);
    const auto& window = need(in, "window");
    EXPECT_DOUBLE_EQ(window.x, 330);
    EXPECT_DOUBLE_EQ(window.y, 60);
    EXPECT_DOUBLE_EQ(window.height, 23 + 190);
    EXPECT_EQ(window.value("appName"), 1);
    const auto& zone = need(in, "dropZone");
    EXPECT_TRUE(inside(zone, window));
    // The zone ends 16 above the window's bottom edge: 60 + 23 + 190 = 273, less 16 is 257.
    EXPECT_DOUBLE_EQ(zone.y + zone.height, 60 + 23 + 190 - 16);
    EXPECT_TRUE(inside(need(in, "dragged"), zone));
    // At tick 8 the card is back at x 90 and ends at 186, well left of the window's edge at 330.
    EXPECT_FALSE(inside(need(at(1, 8), "dragged"), window));
    EXPECT_EQ(need(in, "callout").text("key"), "hub.intro.tray.call.window");
}

TEST(TrayIntroLayout, LinksStandStillAndAnyOtherStepShowsThem) {
    const auto still = at(2, 6);
    for (int tick : {0, 1, 8, 13, 400}) {
        EXPECT_EQ(at(2, tick), still) << tick;
    }
    // Step numbers past either end fall back to the links frame instead of failing.
    for (int step : {3, -1}) {
        EXPECT_EQ(at(step, 6), still) << step;
    }
    const auto& window = need(still, "window");
    EXPECT_DOUBLE_EQ(window.x, 188);
    EXPECT_DOUBLE_EQ(window.y, 70);
    const char* names[] = {"report", "photos", "notes"};
    for (const char* name : names) {
        EXPECT_TRUE(inside(need(still, name), window)) << name;
        EXPECT_EQ(need(still, name).value("moving"), 0);
    }
    // Says that the row is centred, without naming its x. Three cards of 96 and two gaps of 10
    // make 308; with a 360-wide window at 188, report.x is (736 - 308) / 2 = 214, which leaves 26
    // free on both sides.
    EXPECT_DOUBLE_EQ(need(still, "report").x + 3 * 96 + 20 + need(still, "report").x, 2 * 188 + 360);
    EXPECT_DOUBLE_EQ(need(still, "link").x, 352);
    EXPECT_DOUBLE_EQ(need(still, "link").y, 262);
    EXPECT_DOUBLE_EQ(need(still, "callout").y, 290);
}
