#pragma once

#include "Core/Modules/TavrinAnyView.h"
#include "Core/Modules/TavrinHubTiles.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class SystemMonitorService;

// A built monitor view as the hub tile registry hands it out: the widget,
// owned until whoever shows it takes it with takeWidget().
class MonitorHubViewContent final : public TavrinViewContent {
public:
    explicit MonitorHubViewContent(QWidget* widget) : widget_(widget) {}
    ~MonitorHubViewContent() override { delete widget_.data(); }

    QWidget* widget() const { return widget_; }
    QWidget* takeWidget() {
        QWidget* taken = widget_;
        widget_ = nullptr;
        return taken;
    }

private:
    QPointer<QWidget> widget_;
};

// The monitor's three hub builders, each over the installed monitor service
// (the empty view when none is installed, as in a test without one).
namespace MonitorHubViews {

void registerTile(TavrinHubTiles& tiles);
void registerSidebarValue(TavrinHubTiles& tiles);
void registerStatus(TavrinHubTiles& tiles);

} // namespace MonitorHubViews
