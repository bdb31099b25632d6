#pragma once

#include "Platform/ApplicationActivity.h"

#include <QObject>

namespace platform {

// Feeds an ApplicationActivity from the Qt application: becoming the active
// application, and focus moving to one of its windows. Build it on the main
// thread after the QGuiApplication; it stops feeding when destroyed.
class QtApplicationActivity final : public QObject {
    Q_OBJECT

public:
    explicit QtApplicationActivity(ApplicationActivity& activity);

private:
    ApplicationActivity& activity_;
};

} // namespace platform
