#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Views/HubIntroScene.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <string>

// A module's intro stage at one step and tick, as the sheet shows it: the
// desktop, its resting notch and the film, rendered offscreen on a clock of
// its own that the helper moves to `tick`. The stage never shows a tick
// below 6: asked for one, it shows tick 6.
inline QImage renderIntroScene(TavrinModuleID module, int step, int tick, const TavrinTheme& theme) {
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    HubIntroScene scene(module, step, loop, clock);
    ViewEnvironment::setTheme(&scene, theme);
    clock.advance(std::max(0, tick - HubIntroStage::kFirstTick));
    return tavrin::testing::renderWidget(scene);
}

// Saves it as HubIntroScene-<module>-<step>-t<tick>.png among the view
// renders and answers the file's path.
inline QString saveIntroScene(const QImage& image, TavrinModuleID module, int step, int tick) {
    return tavrin::testing::saveViewImage(
        image, QStringLiteral("HubIntroScene"),
        QString::fromStdString(std::string(rawValue(module)) + "-" + std::to_string(step)),
        QStringLiteral("t") + QString::number(tick));
}
