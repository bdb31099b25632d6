#pragma once

#include <QWidget>
#include <functional>
#include <memory>

// Builders of the module views the hub's module pages host, one per tab that
// shows a module's own window view. The application fills them with its
// shared services; a builder left empty leaves its tab with a stand-in that
// says the view is not available. Each call builds a fresh view.
struct HubModuleViews {
    using Build = std::function<std::unique_ptr<QWidget>()>;

    // Empty: the notch's own now page over the shared services.
    Build zodizNow;
    Build trayFiles;
    Build clipboardTexts;
    Build clipboardImages;
    Build monitorLive;
    Build focusMain;
    Build focusOptions;
};
