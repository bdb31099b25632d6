#pragma once

#include <QWidget>

#include <functional>

class ModuleRegistry;
class SystemMonitorService;
class TavrinContext;

// The home page's card that sums up the connections switched on right now:
// a title with their number, one pill per connection (source, arrow,
// target, a short text, and a dot while it acts), a more pill for those
// that do not fit, and a button to the connections screen. It follows the
// registry, the shared context and the monitor's samples. Main thread only.
class HubHomeConnectionsStrip final : public QWidget {
    Q_OBJECT

public:
    // The three services must outlive the strip; `openAll` runs on a click
    // of the button to every connection.
    HubHomeConnectionsStrip(ModuleRegistry& registry, TavrinContext& context, SystemMonitorService& monitor,
                            std::function<void()> openAll, QWidget* parent = nullptr);
    ~HubHomeConnectionsStrip() override;

private:
    ModuleRegistry& registry_;
    TavrinContext& context_;
    SystemMonitorService& monitor_;
    std::function<void()> openAll_;
};
