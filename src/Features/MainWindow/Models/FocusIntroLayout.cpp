/*
 * Composes the focus film from three builders chosen by frame. The timer and task steps share
 * hero, which reads the countdown from the tick, and each then adds its own text to the piece just
 * pushed. The history step shows no countdown and uses the tick only to reveal days.
 */
#include "Features/MainWindow/Models/FocusIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroSample.h"
#include "Features/MainWindow/Models/HubIntroWindowFrame.h"

#include <algorithm>

namespace FocusIntroLayout {

namespace {

constexpr double kCalloutHeight = 27;
// A double on purpose: dividing the whole seconds by an integer would give 0 and leave the
// progress at 1.
constexpr double kBlockSeconds = 1500;

using Window = HubIntroWindowFrame;

constexpr Window kTimerWindow{116, 76, 700, 290, 0.72};
constexpr Window kTaskWindow{116, 30, 700, 290, 0.72};
constexpr Window kHistoryWindow{232, 22, 300, 330, 0.84};

HubIntroPiece callout(std::string key, double x, double y, double width, bool centred) {
    HubIntroPiece piece = Window::placed("callout", x, y, width, kCalloutHeight);
    piece.values["centred"] = centred ? 1 : 0;
    piece.texts["key"] = std::move(key);
    return piece;
}

// The hero fills the window's design size less 22 on every side.
HubIntroPiece hero(const Window& window, int tick) {
    const int remaining = remainingSeconds(tick);
    HubIntroPiece piece = window.inner("hero", 22, 22, window.width - 44, window.height - 44);
    piece.values["remaining"] = remaining;
    // The share already run: at tick 0 it is 1 - 1452 / 1500 = 0.032.
    piece.values["progress"] = 1 - remaining / kBlockSeconds;
    piece.values["cycleIndex"] = 2;
    piece.values["cycleLength"] = 4;
    piece.texts["time"] = HubIntroSample::minutes(remaining);
    piece.texts["state"] = "work";
    return piece;
}

HubIntroFrame timer(int tick) {
    HubIntroFrame frame;
    const int remaining = remainingSeconds(tick);
    HubIntroPiece zodiz = Window::placed("zodiz", 268, 0, 200, 30);
    zodiz.values = {{"radius", 14}, {"dot", 6}, {"spacing", 6}, {"remaining", remaining}};
    // Formats the same remaining seconds as the hero, so both clocks in this step show the same
    // time.
    zodiz.texts["time"] = HubIntroSample::minutes(remaining);
    frame.pieces.push_back(std::move(zodiz));
    // Runs from x 478 to 736, which gives it 258 of width.
    frame.pieces.push_back(callout("hub.intro.focus.call.zodiz", 478, 34, 736 - 478, false));
    frame.pieces.push_back(kTimerWindow.piece("module.focus"));
    frame.pieces.push_back(hero(kTimerWindow, tick));
    // Must directly follow the hero's push, because back() is whichever piece was added last.
    frame.pieces.back().texts["intention"] = "hub.intro.sample.intention";
    return frame;
}

HubIntroFrame task(int tick) {
    HubIntroFrame frame;
    frame.pieces.push_back(kTaskWindow.piece("module.focus"));
    frame.pieces.push_back(hero(kTaskWindow, tick));
    auto& heroPiece = frame.pieces.back();
    heroPiece.texts["taskTitle"] = "hub.intro.sample.task";
    heroPiece.values["blocksDone"] = 1;
    heroPiece.values["blocksEstimated"] = 3;
    frame.pieces.push_back(callout("hub.intro.focus.call.task", 0, 276, 736, true));
    return frame;
}

HubIntroFrame history(int tick, const HubIntroContext& context) {
    const Window& w = kHistoryWindow;
    HubIntroFrame frame;
    frame.pieces.push_back(w.piece("module.focus"));
    // Padded 12 and held to the top: the card keeps its own height.
    frame.pieces.push_back(w.inner("activity", 12, 12, w.width - 24, w.height - 24));
    auto& activity = frame.pieces.back();
    activity.values["revealed"] = revealedDays(tick);
    activity.values["cell"] = 26;
    activity.values["spacing"] = 6;
    activity.values["now"] = context.now;
    // The column is 150 wide, so a longer text wraps within it.
    frame.pieces.push_back(callout("hub.intro.focus.call.history", 516, 140, 150, false));
    frame.pieces.back().values["wraps"] = 1;
    return frame;
}

int mod(int value, int divisor) {
    // The % operator keeps the sign of the value, so the divisor is added and the remainder taken
    // again: -1 with 14 gives 13.
    return ((value % divisor) + divisor) % divisor;
}

} // namespace

int remainingSeconds(int tick) {
    // The remainder runs from 0 to 1399, so the clock goes from 1452 down to 53 and never reaches
    // zero.
    return 1452 - mod(tick, 1400);
}

int revealedDays(int tick) {
    // Starts at 3 days and shows 33 at tick 10. At tick 11 the product 33 is cut to 32, so the
    // last step adds only two days and stops at 35 until the cycle restarts at 14.
    return std::min(3 * mod(tick, 14), 32) + 3;
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    switch (step) {
    case 0:
        return timer(tick);
    case 1:
        return task(tick);
    default:
        return history(tick, context);
    }
}

} // namespace FocusIntroLayout
