#pragma once

#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>

// What the monitor's view tests share: the stage a view is put on and what
// a screen reader reads of it.
namespace monitorviewtest {

// The Qt application, a manual clock and run loop that drive the views'
// timers, the monitor's texts, fake page services and a host to put a view
// in. A fixture derives from it next to ::testing::Test.
struct MonitorViewStage {
    QApplication& app = tavrin::testing::qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::MonitorTexts texts;
    tavrin::testing::MonitorPageServices services;
    QWidget host;
};

// What a screen reader walking the tree down from `widget` reads: the name
// of every element it reaches, in order, passing over hidden ones.
inline QStringList readAloud(QWidget* widget) {
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr || node->state().invisible) {
            return;
        }
        if (const QString name = node->text(QAccessible::Name); !name.isEmpty()) {
            names << name;
        }
        for (int i = 0; i < node->childCount(); ++i) {
            walk(node->child(i));
        }
    };
    walk(QAccessible::queryAccessibleInterface(widget));
    return names;
}

// The same as one line, the elements parted by " | ".
inline std::string readAloudLine(QWidget* widget) {
    return readAloud(widget).join(QStringLiteral(" | ")).toStdString();
}

} // namespace monitorviewtest
