#include "Features/MainWindow/Models/ZodizIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroSample.h"

#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <algorithm>

namespace ZodizIntroLayout {

namespace {

// A call-out's one line of 12-point text padded 6 above and below; the note's
// two lines of callout text padded 14 (the card grows with a longer text).
constexpr double kCalloutHeight = 27;
constexpr double kNoteHeight = 58;

// A tick far beyond any real one still wraps like a small one: the
// formulas are taken on the tick's remainder by a common multiple of their
// periods (68 × 3, 10, 3, 40 all divide 8160), so nothing overflows.
int wrapped(int tick) {
    constexpr int kCycle = 8160;
    const int rest = tick % kCycle;
    return rest < 0 ? rest + kCycle : rest;
}

// An open notch of `width` centred at the top of the stage.
HubIntroPiece zodiz(double width, double height, double radius) {
    auto made = HubIntroPiece::at("zodiz", (HubIntroStage::kWidth - width) / 2, 0, width, height);
    made.values["radius"] = radius;
    return made;
}

// A call-out centred in a frame of the stage's width (its own width follows
// its text, which the painting measures).
HubIntroPiece centredCallout(std::string name, std::string key, double y) {
    auto made = HubIntroPiece::at(std::move(name), 0, y, HubIntroStage::kWidth, kCalloutHeight);
    made.texts["key"] = std::move(key);
    made.values["align"] = 0;
    return made;
}

// The open notch's content inset, as the notch page lays out its pages.
constexpr double kInsetTop = 30;
constexpr double kInsetSide = 18;
constexpr double kInsetBottom = 16;

// Music step: the mini player's column (cover 56, progress block 21, the
// transport row 16, with 12 between them).
constexpr double kPlayerHeight = 56 + 12 + 21 + 12 + 16;

// Pages step.
constexpr double kTabWidth = 30;
constexpr double kTabHeight = 24;
constexpr double kTabGap = 6;
constexpr double kActionSide = 24;
constexpr double kCardHeight = 73;

HubIntroFrame music(int tick) {
    HubIntroFrame made;
    const int played = elapsed(tick);
    auto notch = zodiz(380, kInsetTop + kPlayerHeight + kInsetBottom, 20);
    notch.values["elapsed"] = played;
    notch.values["length"] = kSongLength;
    notch.values["progress"] = static_cast<double>(played) / std::max(kSongLength, 1);
    notch.texts["elapsedText"] = HubIntroSample::minutes(played);
    notch.texts["lengthText"] = HubIntroSample::minutes(kSongLength);
    notch.texts["songKey"] = "hub.intro.sample.song";
    notch.texts["artistKey"] = "hub.intro.sample.artist";
    made.pieces.push_back(std::move(notch));

    auto pointer = HubIntroPiece::at("pointer", 470, 118, 20, 20);
    pointer.texts["symbolName"] = "cursorarrow";
    made.pieces.push_back(std::move(pointer));

    made.pieces.push_back(centredCallout("callout", "hub.intro.zodiz.call.hover", 214));
    return made;
}

HubIntroFrame pagesStep(int tick) {
    HubIntroFrame made;
    const int current = pageIndex(tick);
    const auto list = pages();
    constexpr double kWidth = 420;
    auto notch = zodiz(kWidth, kInsetTop + kTabHeight + 14 + kCardHeight + kInsetBottom, 20);
    notch.values["page"] = current;
    made.pieces.push_back(notch);

    const double left = notch.x + kInsetSide;
    const double right = notch.x + kWidth - kInsetSide;
    for (int index = 0; index < kPageCount; ++index) {
        auto tab = HubIntroPiece::at("tab" + std::to_string(index), left + index * (kTabWidth + kTabGap),
                                     kInsetTop, kTabWidth, kTabHeight);
        tab.values["current"] = index == current ? 1 : 0;
        tab.texts["symbolName"] = list[static_cast<size_t>(index)].symbol;
        made.pieces.push_back(std::move(tab));
    }
    static constexpr const char* kActions[] = {"cup.and.saucer", "lock.fill", "pin", "gearshape.fill"};
    for (int index = 0; index < 4; ++index) {
        const int after = 3 - index;
        auto action = HubIntroPiece::at("action" + std::to_string(index),
                                        right - (after + 1) * kActionSide - after * kTabGap, kInsetTop,
                                        kActionSide, kActionSide);
        action.texts["symbolName"] = kActions[index];
        made.pieces.push_back(std::move(action));
    }
    auto card = HubIntroPiece::at("card", left, kInsetTop + kTabHeight + 14, right - left, kCardHeight);
    card.values["page"] = current;
    card.texts["symbolName"] = list[static_cast<size_t>(current)].symbol;
    card.texts["nameKey"] = list[static_cast<size_t>(current)].nameKey;
    card.texts["detailKey"] = list[static_cast<size_t>(current)].detailKey;
    made.pieces.push_back(std::move(card));

    made.pieces.push_back(centredCallout("callout", "hub.intro.zodiz.call.pages", 214));
    return made;
}

HubIntroFrame peek(int tick) {
    HubIntroFrame made;
    constexpr double kWidth = 260;
    constexpr double kHeight = 32;
    const auto notch = zodiz(kWidth, kHeight, 14);
    made.pieces.push_back(notch);

    made.pieces.push_back(HubIntroPiece::at("artwork", notch.x + 14, (kHeight - 20) / 2, 20, 20));

    // The ring sits at the trailing inset, the equaliser 6 before it.
    constexpr double kRing = 15;
    constexpr double kBarWidth = 2.5;
    constexpr double kBarGap = 2;
    // The peek row glides to each second's heights and arc on the standard
    // curve, over the time it takes to settle.
    const double glide = TavrinMotion::standard().settleTime();
    const double ringX = notch.x + kWidth - 14 - kRing;
    const double barsX = ringX - 6 - (4 * kBarWidth + 3 * kBarGap);
    for (int bar = 0; bar < 4; ++bar) {
        const double height = barHeight(tick, bar);
        auto barPiece = HubIntroPiece::at("bar" + std::to_string(bar), barsX + bar * (kBarWidth + kBarGap),
                                          (kHeight - height) / 2, kBarWidth, height);
        barPiece.values["animate"] = glide;
        made.pieces.push_back(std::move(barPiece));
    }
    auto ring = HubIntroPiece::at("ring", ringX, (kHeight - kRing) / 2, kRing, kRing);
    ring.values["fraction"] = ringFraction(tick);
    ring.values["animate"] = glide;
    made.pieces.push_back(std::move(ring));

    auto musicCallout = HubIntroPiece::at("calloutMusic", notch.x, 52, 0, kCalloutHeight);
    musicCallout.texts["key"] = "module.music";
    musicCallout.values["align"] = -1;
    made.pieces.push_back(std::move(musicCallout));
    // Its right edge under the notch's right end.
    auto focusCallout = HubIntroPiece::at("calloutFocus", 0, 52, notch.x + kWidth, kCalloutHeight);
    focusCallout.texts["key"] = "module.focus";
    focusCallout.values["align"] = 1;
    made.pieces.push_back(std::move(focusCallout));

    constexpr double kNoteWidth = 380 + 2 * 14;
    auto note =
        HubIntroPiece::at("note", (HubIntroStage::kWidth - kNoteWidth) / 2, 150, kNoteWidth, kNoteHeight);
    note.texts["key"] = "hub.intro.zodiz.peekNote";
    made.pieces.push_back(std::move(note));
    return made;
}

} // namespace

std::array<Page, kPageCount> pages() {
    std::array<Page, kPageCount> made{};
    made[0] = {"music.note", "module.music", "module.zodiz.desc"};
    constexpr TavrinModuleID kModules[] = {TavrinModuleID::tray, TavrinModuleID::clipboard,
                                           TavrinModuleID::monitor, TavrinModuleID::focus};
    constexpr const char* kSymbols[] = {"tray.full", "doc.on.clipboard",
                                        "gauge.with.dots.needle.bottom.50percent", "target"};
    for (size_t index = 0; index < 4; ++index) {
        const auto manifest = TavrinModuleManifest::manifest(kModules[index]);
        made[index + 1] = {kSymbols[index], manifest.nameKey, manifest.descriptionKey};
    }
    return made;
}

int elapsed(int tick) {
    return (wrapped(tick) * 3) % kSongLength;
}

int pageIndex(int tick) {
    return (wrapped(tick) / 2) % kPageCount;
}

double barHeight(int tick, int bar) {
    return ((wrapped(tick) * 3 + bar * 5) % 9) + 5;
}

double ringFraction(int tick) {
    return (wrapped(tick) % 40) / 100.0 + 0.35;
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)context;
    switch (step) {
    case 0:
        return music(tick);
    case 1:
        return pagesStep(tick);
    default:
        return peek(tick);
    }
}

} // namespace ZodizIntroLayout
