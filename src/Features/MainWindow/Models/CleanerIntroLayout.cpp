/*
 * Composes the cleaner film one frame at a time: frame picks a step, and that step's builder lists
 * the pieces from back to front, the window first. Positions inside a window are in its design
 * points and go through inner, while the call-out is placed directly on the stage. Only the
 * scanning step depends on the tick, by way of scanProgress; the other two are still pictures. No
 * state is kept between calls, so the same step and tick give the same frame.
 */
#include "Features/MainWindow/Models/CleanerIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Models/HubIntroWindowFrame.h"

#include <algorithm>
#include <array>
#include <string>

namespace CleanerIntroLayout {

namespace {

constexpr double kMegabyte = 1'000'000;
constexpr double kCalloutHeight = 27;

using Window = HubIntroWindowFrame;

// Stage x and y, then the design width and height, then the scale: 800 by 440 at 0.66 covers 528
// by 290.4 on the stage.
constexpr Window kScanWindow{104, 26, 800, 440, 0.66};
constexpr Window kReviewWindow{137, 24, 640, 360, 0.72};
constexpr Window kDoneWindow{168, 28, 540, 360, 0.74};

constexpr std::array<const char*, 5> kStages = {"userCaches", "browserCache", "userLogs", "diskImages",
                                                "systemTrash"};

struct Group final {
    const char* group;
    const char* symbol;
    double megabytes;
};
constexpr std::array<Group, 3> kGroups = {{
    {"appCaches", "internaldrive.fill", 433},
    {"browsers", "safari.fill", 120},
    {"logs", "doc.text.fill", 38},
}};

struct ReviewTotal final {
    const char* category;
    double megabytes;
};
constexpr std::array<ReviewTotal, 2> kReview = {{{"diskImages", 375}, {"largeFiles", 410}}};

// The sum of the three kGroups rows, 433 + 120 + 38 = 591 megabytes; change it together with them.
// The kReview rows are not part of it.
constexpr double kPlanTotalBytes = 591'000'000;
constexpr double kMovedBytes = 1'300'000'000;

// Design points of the scanning window: two cards 20 in from its edges and
// 16 apart; the stages card grows with its rows and the window cuts it.
constexpr double kStageRowHeight = 64;
constexpr double kStageRowSpacing = 2;
constexpr double kHeadlineHeight = 22;

HubIntroFrame scanning(int tick) {
    const Window& w = kScanWindow;
    const Progress p = scanProgress(tick);
    HubIntroFrame frame;
    frame.pieces.push_back(w.piece("module.cleaner"));

    frame.pieces.push_back(w.inner("diskCard", 20, 20, 280, 400));
    frame.pieces.back().values["padding"] = 20;
    frame.pieces.push_back(w.inner("diskEyebrow", 40, 40, 240, 14));
    frame.pieces.back().texts["key"] = "cleaner.hero.disk";
    // Between the eyebrow and the card's foot the ring sits in the middle
    // of the space two flexible gaps share.
    frame.pieces.push_back(w.inner("diskRing", 52, 127, 216, 216));
    {
        // The block ends this reference before the next push_back, which can invalidate references
        // into a growing vector.
        auto& ring = frame.pieces.back();
        ring.values["used"] = 0.46;
        ring.values["progress"] = p.progress;
        ring.values["lineWidth"] = 18;
        ring.texts["caption"] = "cleaner.hero.scanning";
    }

    // Adds up the card from the top: its edge 20, padding 20, headline 22, gap 13, bar 4, gap 20,
    // divider 1, gap 8, which makes 108. The bar and divider positions below repeat parts of this
    // sum, so a changed gap has to be changed there too.
    const double rowsTop = 20 + 20 + kHeadlineHeight + 13 + 4 + 20 + 1 + 8;
    // Five rows of 64, four gaps of 2 and 8 below make 336. The card is then 424 high and ends at
    // 444, just past the window's 440.
    const double rowsHeight = kStages.size() * kStageRowHeight + (kStages.size() - 1) * kStageRowSpacing + 8;
    frame.pieces.push_back(w.inner("stagesCard", 316, 20, 464, rowsTop - 20 + rowsHeight));
    frame.pieces.push_back(w.inner("headline", 336, 40, 424, kHeadlineHeight));
    {
        auto& headline = frame.pieces.back();
        // The stage being worked on, counted from 1. Once all five are finished the sum would be
        // 6, so it is held at 5.
        headline.values["current"] = std::min(p.finished + 1, 5);
        headline.values["total"] = 5;
        headline.texts["key"] = "cleaner.page.scanning";
    }
    frame.pieces.push_back(w.inner("progressBar", 336, 40 + kHeadlineHeight + 13, 424, 4));
    frame.pieces.back().values["progress"] = p.progress;
    frame.pieces.push_back(w.inner("divider", 316, rowsTop - 9, 464, 1));
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        // Rows start 66 apart, at 108, 174, 240, 306 and 372; the last ends at 436, still inside
        // the window.
        frame.pieces.push_back(w.inner("stageRow", 324, rowsTop + i * (kStageRowHeight + kStageRowSpacing),
                                       448, kStageRowHeight));
        auto& row = frame.pieces.back();
        row.values["index"] = static_cast<double>(i);
        row.values["stage"] = static_cast<double>(p.stages[i]);
        row.values["minimumLargeFileMB"] = 100;
        row.texts["category"] = kStages[i];
    }
    return frame;
}

HubIntroFrame review() {
    const Window& w = kReviewWindow;
    HubIntroFrame frame;
    frame.pieces.push_back(w.piece("module.cleaner"));

    // Plan card: padding 18, a 28-point headline, then rows 26 high, 10 apart.
    frame.pieces.push_back(w.inner("planCard", 16, 16, 608, 172));
    frame.pieces.back().values["padding"] = 18;
    frame.pieces.push_back(w.inner("planHeadline", 34, 34, 572, 28));
    frame.pieces.back().values["bytes"] = kPlanTotalBytes;
    frame.pieces.back().texts["key"] = "cleaner.simple.ready.title";
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        // The headline ends at 62 and the rows follow 10 below, at 72, 108 and 144. The last ends
        // at 170, and the padding of 18 brings it to the card's foot at 188.
        frame.pieces.push_back(w.inner("planGroup", 34, 72 + i * 36.0, 572, 26));
        auto& row = frame.pieces.back();
        row.values["index"] = static_cast<double>(i);
        row.values["bytes"] = kGroups[i].megabytes * kMegabyte;
        row.values["tileSize"] = 26;
        row.texts["group"] = kGroups[i].group;
        row.texts["symbolName"] = kGroups[i].symbol;
        // The group name is also the middle of its text key, as in
        // cleaner.simple.group.appCaches.title, so renaming a group needs a matching key.
        row.texts["key"] = std::string("cleaner.simple.group.") + kGroups[i].group + ".title";
    }

    // Review card: padding 14, a title and rows 16 high, 6 apart.
    frame.pieces.push_back(w.inner("reviewCard", 16, 198, 608, 90));
    frame.pieces.back().values["padding"] = 14;
    frame.pieces.push_back(w.inner("reviewTitle", 30, 212, 580, 18));
    frame.pieces.back().texts["key"] = "cleaner.simple.review.title";
    for (std::size_t i = 0; i < kReview.size(); ++i) {
        // The title ends at 230, so the rows stand at 236 and 258. The second ends at 274, and the
        // padding of 14 reaches the card's foot at 288.
        frame.pieces.push_back(w.inner("reviewRow", 30, 236 + i * 22.0, 580, 16));
        auto& row = frame.pieces.back();
        row.values["index"] = static_cast<double>(i);
        row.values["bytes"] = kReview[i].megabytes * kMegabyte;
        row.texts["category"] = kReview[i].category;
    }

    // Uses stage coordinates, so the window's scale doesn't apply. The window ends at 24 + 360 *
    // 0.72 = 283.2, which leaves the call-out clear below it.
    HubIntroPiece callout = Window::placed("callout", 0, 304, HubIntroStage::kWidth, kCalloutHeight);
    callout.values["centred"] = 1;
    callout.texts["key"] = "hub.intro.cleaner.call.safe";
    frame.pieces.push_back(std::move(callout));
    return frame;
}

HubIntroFrame done() {
    const Window& w = kDoneWindow;
    HubIntroFrame frame;
    frame.pieces.push_back(w.piece("module.cleaner"));
    frame.pieces.push_back(w.inner("doneCard", 16, 16, 508, 328));
    frame.pieces.back().values["padding"] = 20;
    // The card's frame less its padding of 20 on each side: 508 - 40 = 468 wide and 328 - 40 = 288
    // high.
    frame.pieces.push_back(w.inner("doneView", 36, 36, 468, 288));
    auto& view = frame.pieces.back();
    view.values["movedBytes"] = kMovedBytes;
    view.values["freedBytes"] = 0;
    view.values["failures"] = 0;
    view.values["hasItemsLeft"] = 1;
    return frame;
}

} // namespace

Progress scanProgress(int tick) {
    // The scan runs eight seconds, rests full for three, and starts again.
    const int phase = ((tick % 11) + 11) % 11;
    Progress p;
    // One eighth a tick, reaching 1 at phase 8; phases 9 and 10 would go beyond it and are cut
    // back.
    p.progress = std::min(phase * 0.125, 1.0);
    for (int i = 1; i <= 5; ++i) {
        if (i / 5.0 <= p.progress) {
            ++p.finished;
        }
    }
    // Uses the same fifths as the count above, so finished equals the number of rows marked done.
    // At phase 3 progress is 0.375: row 0 is done, row 1 is scanning, the rest are pending and
    // finished is 1. At phase 0 the first row is already scanning.
    for (int i = 0; i < 5; ++i) {
        if (p.progress >= (i + 1) / 5.0) {
            p.stages[static_cast<std::size_t>(i)] = Stage::done;
        } else if (p.progress >= i / 5.0) {
            p.stages[static_cast<std::size_t>(i)] = Stage::scanning;
        } else {
            p.stages[static_cast<std::size_t>(i)] = Stage::pending;
        }
    }
    return p;
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    (void)context;
    switch (step) {
    case 0:
        return scanning(tick);
    case 1:
        return review();
    default:
        return done();
    }
}

} // namespace CleanerIntroLayout
