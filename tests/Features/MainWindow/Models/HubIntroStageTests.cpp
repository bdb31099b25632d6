/*
 * Checks the small rules around the intro film: elapsed seconds to a tick, whether the resting
 * notch is shown beside a step, and the text that identifies a module and step.
 */
#include "Features/MainWindow/Models/HubIntroStage.h"

#include <gtest/gtest.h>

namespace {

TEST(HubIntroStageTests, TheTickStartsAtSixAndCountsWholeSeconds) {
    struct Case {
        double elapsed;
        int tick;
    };
    // The tick is 6 plus the whole elapsed seconds: 7.5 s gives 13. Negative times count as 0, and
    // elapsed time is capped at 10^9, so 1e15 still fits an int.
    for (const Case& c : {Case{-3600, 6}, Case{-0.5, 6}, Case{0, 6}, Case{0.999, 6}, Case{1, 7},
                          Case{7.5, 13}, Case{394, 400}, Case{1e15, 1000000006}}) {
        EXPECT_EQ(HubIntroStage::tick(c.elapsed), c.tick) << c.elapsed;
    }
}

TEST(HubIntroStageTests, TheRestingZodizStaysOffWhereTheFilmDrawsItsOwn) {
    using M = TavrinModuleID;
    struct Case {
        M module;
        bool steps[5]; // -1, 0, 1, 2, 3
    };
    // The false entries for focus at step 0 and monitor at step 2 match the layouts whose frames
    // contain a notch piece of their own; two would show otherwise.
    for (const Case& c : {
             Case{M::zodiz, {false, false, false, false, false}},
             Case{M::tray, {true, false, true, true, true}},
             Case{M::clipboard, {true, true, true, true, true}},
             Case{M::monitor, {true, true, true, false, true}},
             Case{M::cleaner, {true, true, true, true, true}},
             Case{M::focus, {true, false, true, true, true}},
         }) {
        for (int step = -1; step <= 3; ++step) {
            // Steps start at -1, so the column is step + 1.
            EXPECT_EQ(HubIntroStage::showsZodiz(c.module, step), c.steps[step + 1])
                << rawValue(c.module) << step;
        }
    }
}

TEST(HubIntroStageTests, TheIdentityNamesModuleAndStep) {
    EXPECT_EQ(HubIntroStage::identity(TavrinModuleID::zodiz, 0),
              std::string(rawValue(TavrinModuleID::zodiz)) + "-0");
    EXPECT_EQ(HubIntroStage::identity(TavrinModuleID::clipboard, 1), "clipboard-1");
    EXPECT_EQ(HubIntroStage::identity(TavrinModuleID::focus, 2), "focus-2");
    EXPECT_EQ(HubIntroStage::identity(TavrinModuleID::focus, -1), "focus--1");
}

} // namespace
