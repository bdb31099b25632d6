/*
 * Builds the tray film's frame for one step and tick by pushing named pieces with fixed stage
 * positions into a fresh HubIntroFrame. frame picks one of three builders, and the small helpers
 * above them give files, windows, callouts and the dragged card their size, texts and values. The
 * tick reaches the first two builders and acts only through isIn, which swaps the dragged card
 * between two poses; the third is a still picture. Nothing is kept between calls, so the same step
 * and tick give the same frame.
 */
#include "Features/MainWindow/Models/TrayIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroStage.h"

#include <string>

namespace TrayIntroLayout {

namespace {

constexpr double kCalloutHeight = 27;
constexpr double kTitleBar = 23;
constexpr double kEyebrowHeight = 13;
// A bare file icon: 34 of icon, 4, one 10-point line; 60 wide.
constexpr double kIconWidth = 60;
// Comes to 51, the height used below to centre the icons in the downloads window.
constexpr double kIconHeight = 34 + 4 + 13;
constexpr double kDragSeconds = 0.9;

// A full card of 96 × 72. "moving" 0 marks it as a still one, where dragged sets 1.
HubIntroPiece file(std::string name, std::string key, std::string type, double x, double y) {
    auto made = HubIntroPiece::at(std::move(name), x, y, kCardWidth, kCardHeight);
    made.texts["key"] = std::move(key);
    made.texts["type"] = std::move(type);
    made.values["moving"] = 0;
    return made;
}

HubIntroPiece bareFile(std::string name, std::string key, std::string type, double x, double y) {
    auto made = HubIntroPiece::at(std::move(name), x, y, kIconWidth, kIconHeight);
    made.texts["key"] = std::move(key);
    made.texts["type"] = std::move(type);
    return made;
}

// A window mock-up whose content area of `width` × `height` lies under its
// title bar.
HubIntroPiece window(double x, double y, double width, double height) {
    // The frame includes the title bar, so `height` is the content's alone: 104 of content makes a
    // piece 127 high. "contentHeight" keeps the part without the bar.
    auto made = HubIntroPiece::at("window", x, y, width, kTitleBar + height);
    made.values["contentHeight"] = height;
    return made;
}

// `align` tells how the text sits in the frame: -1 starts it at x, so a width of 0 will do, and 0
// centres it in the given width.
HubIntroPiece callout(std::string key, double x, double y, double width, double align) {
    auto made = HubIntroPiece::at("callout", x, y, width, kCalloutHeight);
    made.texts["key"] = std::move(key);
    made.values["align"] = align;
    return made;
}

// The card laid at the stage's corner, moved by `offset` and then scaled
// about the centre of that unmoved frame.
HubIntroPiece dragged(std::string key, std::string type, bool in, double x, double y, double scale) {
    // Scaling keeps the centre (48, 36) of the unmoved card as its fixed point. For x 188, y 248
    // and scale 0.85 the left edge is 48 + 0.85 × 140 = 167, the top 36 + 0.85 × 212 = 216.2, and
    // the size 81.6 × 61.2.
    const double centreX = kCardWidth / 2;
    const double centreY = kCardHeight / 2;
    auto made = HubIntroPiece::at("dragged", centreX + scale * (x - centreX), centreY + scale * (y - centreY),
                                  scale * kCardWidth, scale * kCardHeight);
    made.texts["key"] = std::move(key);
    made.texts["type"] = std::move(type);
    made.values["moving"] = 1;
    made.values["scale"] = scale;
    made.values["in"] = in ? 1 : 0;
    made.values["animate"] = kDragSeconds;
    return made;
}

HubIntroFrame shelf(int tick) {
    HubIntroFrame made;
    // The open notch: 400 wide, its content inset 30 / 18 / 16 / 18.
    constexpr double kWidth = 400;
    const double left = (HubIntroStage::kWidth - kWidth) / 2 + 18;
    // The row starts at 30 + 13 + 10 = 53, under the eyebrow, which makes the notch 53 + 72 + 16 =
    // 141 high.
    constexpr double kRowY = 30 + kEyebrowHeight + 10;
    auto notch =
        HubIntroPiece::at("zodiz", (HubIntroStage::kWidth - kWidth) / 2, 0, kWidth, kRowY + kCardHeight + 16);
    notch.values["radius"] = 20;
    made.pieces.push_back(std::move(notch));
    auto eyebrow = HubIntroPiece::at("eyebrow", left, 30, kWidth - 36, kEyebrowHeight);
    eyebrow.texts["key"] = "hub.intro.sample.shelf";
    made.pieces.push_back(std::move(eyebrow));
    made.pieces.push_back(file("report", "hub.intro.sample.report", "application/pdf", left, kRowY));
    made.pieces.push_back(
        file("photos", "hub.intro.sample.photos", "application/zip", left + kCardWidth + 10, kRowY));
    // Third place of the row: two cards and two gaps of 10 put it 212 right of `left`.
    auto slot = HubIntroPiece::at("slot", left + 2 * (kCardWidth + 10), kRowY, kCardWidth, kCardHeight);
    slot.values["radius"] = 8;
    made.pieces.push_back(std::move(slot));

    // The downloads window at (40, 196), 250 × 104, its row centred.
    constexpr double kWindowX = 40;
    constexpr double kWindowY = 196;
    constexpr double kContentWidth = 250;
    constexpr double kContentHeight = 104;
    auto downloads = window(kWindowX, kWindowY, kContentWidth, kContentHeight);
    downloads.texts["key"] = "hub.intro.sample.downloads";
    made.pieces.push_back(std::move(downloads));
    constexpr double kSlotWidth = 44;
    constexpr double kSlotHeight = 48;
    // Two icons, the slot and two gaps of 18 make 200, so the row starts at 40 + (250 - 200) / 2 =
    // 65. A change to an icon or gap width must be made here and in the x positions below, or the
    // row is no longer centred.
    constexpr double kRowWidth = 2 * kIconWidth + kSlotWidth + 2 * 18;
    constexpr double kContentTop = kWindowY + kTitleBar;
    constexpr double kRowLeft = kWindowX + (kContentWidth - kRowWidth) / 2;
    made.pieces.push_back(bareFile("plan", "hub.intro.sample.plan", "application/pdf", kRowLeft,
                                   kContentTop + (kContentHeight - kIconHeight) / 2));
    made.pieces.push_back(bareFile("installer", "hub.intro.sample.installer", "application/x-raw-disk-image",
                                   kRowLeft + kIconWidth + 18,
                                   kContentTop + (kContentHeight - kIconHeight) / 2));
    auto windowSlot =
        HubIntroPiece::at("windowSlot", kRowLeft + 2 * (kIconWidth + 18),
                          kContentTop + (kContentHeight - kSlotHeight) / 2, kSlotWidth, kSlotHeight);
    windowSlot.values["radius"] = 6;
    made.pieces.push_back(std::move(windowSlot));

    const bool in = isIn(tick);
    // Both poses use the same key and type, so the film shows one file that changes place, not two
    // files.
    auto notes = in ? dragged("hub.intro.sample.notesFile", "text/plain", true, 398, 56, 1.0)
                    : dragged("hub.intro.sample.notesFile", "text/plain", false, 188, 248, 0.85);
    // Dragged towards the notch, it wears the notch's theme like the shelf.
    notes.values["zodizTheme"] = 1;
    made.pieces.push_back(std::move(notes));
    made.pieces.push_back(callout("hub.intro.tray.call.zodiz", 330, 270, 0, -1));
    return made;
}

HubIntroFrame windowStep(int tick) {
    HubIntroFrame made;
    constexpr double kX = 330;
    constexpr double kY = 60;
    constexpr double kWidth = 330;
    constexpr double kHeight = 190;
    auto page = window(kX, kY, kWidth, kHeight);
    page.values["appName"] = 1;
    made.pieces.push_back(std::move(page));
    constexpr double kLeft = kX + 16;
    constexpr double kTop = kY + kTitleBar + 16;
    auto eyebrow = HubIntroPiece::at("eyebrow", kLeft, kTop, kWidth - 32, kEyebrowHeight);
    eyebrow.texts["key"] = "module.tray";
    made.pieces.push_back(std::move(eyebrow));
    const bool in = isIn(tick);
    constexpr double kZoneTop = kTop + kEyebrowHeight + 10;
    // The zone fills what is left of the content: it starts at 122 and is 60 + 23 + 190 - 16 - 122
    // = 135 high, ending 16 above the window's bottom edge.
    auto zone =
        HubIntroPiece::at("dropZone", kLeft, kZoneTop, kWidth - 32, kY + kTitleBar + kHeight - 16 - kZoneTop);
    zone.values["lit"] = in ? 1 : 0;
    zone.texts["key"] = "hub.tray.drop.title";
    made.pieces.push_back(std::move(zone));
    // In its target the card is drawn at 400.8, 129.6 with a size of 86.4 × 64.8, which lies
    // inside the zone. Moving the window means checking these numbers again, as they are not
    // derived from it.
    made.pieces.push_back(in ? dragged("hub.intro.sample.report", "application/pdf", true, 440, 140, 0.9)
                             : dragged("hub.intro.sample.report", "application/pdf", false, 90, 230, 1.0));
    made.pieces.push_back(callout("hub.intro.tray.call.window", 90, 300, 0, -1));
    return made;
}

HubIntroFrame links() {
    HubIntroFrame made;
    constexpr double kX = 188;
    constexpr double kY = 70;
    constexpr double kWidth = 360;
    constexpr double kHeight = 170;
    auto hub = window(kX, kY, kWidth, kHeight);
    hub.values["appName"] = 1;
    made.pieces.push_back(std::move(hub));
    // Three cards and two gaps make 308, which leaves 26 on either side in the window of 360.
    constexpr double kRowWidth = 3 * kCardWidth + 2 * 10;
    constexpr double kLeft = kX + (kWidth - kRowWidth) / 2;
    constexpr double kTop = kY + kTitleBar + (kHeight - kCardHeight) / 2;
    made.pieces.push_back(file("report", "hub.intro.sample.report", "application/pdf", kLeft, kTop));
    made.pieces.push_back(
        file("photos", "hub.intro.sample.photos", "application/zip", kLeft + kCardWidth + 10, kTop));
    made.pieces.push_back(
        file("notes", "hub.intro.sample.notesFile", "text/plain", kLeft + 2 * (kCardWidth + 10), kTop));
    auto link = HubIntroPiece::at("link", 352, 262, 20, 16);
    link.texts["symbolName"] = "link";
    made.pieces.push_back(std::move(link));
    made.pieces.push_back(callout("hub.intro.tray.call.link", 0, 290, HubIntroStage::kWidth, 0));
    return made;
}

} // namespace

// Ticks 0, 4 and 8 are out; 1, 2 and 3 are in. A film starting at tick 0 therefore opens with the
// file outside.
bool isIn(int tick) {
    return tick % 4 != 0;
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)context;
    // A step outside 0 and 1, negative ones included, falls to the links picture.
    switch (step) {
    case 0:
        return shelf(tick);
    case 1:
        return windowStep(tick);
    default:
        return links();
    }
}

} // namespace TrayIntroLayout
