#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

#include <array>

// The pieces of the cleaner module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 ("window", "diskCard", "diskEyebrow", "diskRing", "stagesCard",
// "headline", "progressBar", "divider", five "stageRow"s) shows a scan that
// loops every 11 ticks; step 1 ("window", "planCard", "planHeadline", three
// "planGroup"s, "reviewCard", "reviewTitle", two "reviewRow"s, "callout")
// the plan; step 2 ("window", "doneCard", "doneView") the result. Pieces
// inside the window carry their design frame as designX/Y/Width/Height;
// a stage row's "stage" is a Stage value.
namespace CleanerIntroLayout {

enum class Stage { pending = 0, scanning = 1, done = 2 };

// Where the looping sample scan stands at a tick: its share done, how many
// of the five stages are finished, and each stage row's state.
struct Progress final {
    double progress = 0;
    int finished = 0;
    std::array<Stage, 5> stages{};
};
Progress scanProgress(int tick);

HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
} // namespace CleanerIntroLayout
