#pragma once

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QApplication>

namespace shelfviewtest {

// What every shelf view test stands on: the Qt application, a manual clock
// and run loop for the views' motion, English texts and a temporary folder.
struct ShelfViewStage {
    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
};

} // namespace shelfviewtest
