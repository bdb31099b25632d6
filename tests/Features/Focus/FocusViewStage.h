#pragma once

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QWidget>

namespace focusviewtest {

// What the focus views' tests share: the Qt application, a manual clock
// and run loop that drive the views' timers, and a host in the dark theme to
// put a view in. A fixture derives from it next to ::testing::Test.
struct ViewStage {
    ViewStage() { ViewEnvironment::setTheme(&host, TavrinTheme::dark()); }

    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    QWidget host;
};

} // namespace focusviewtest
