#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Views/FakeDiskCleanerService.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace cleanerviewtest {

// What the cleaner's view tests share: the Qt application, a manual clock
// and run loop for the views' frames, the English tables, the fake service
// and a host painted like the open notch (dark theme) to put a view in. A
// fixture derives from it next to ::testing::Test.
struct CleanerViewStage {
    CleanerViewStage() {
        const TavrinTheme theme = TavrinTheme::dark();
        ViewEnvironment::setTheme(&host, theme);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, toQColor(theme.surfaceZodiz()));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
    }

    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::EnglishTexts texts;
    FakeDiskCleanerService cleaner;
    QWidget host;
};

// Lets the toolkit lay out again what changed, as the event loop does
// before a user sees it.
inline void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

inline CleanerItem item(CleanerCategory category, std::int64_t bytes) {
    static int next = 0;
    return CleanerItem("ITEM-" + std::to_string(++next), "entry", std::nullopt, {}, "/home/user/.cache/entry",
                       bytes, category, true, std::nullopt, CleanupRisk::safe, true, false, std::nullopt, {},
                       {});
}

inline QString text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace cleanerviewtest
