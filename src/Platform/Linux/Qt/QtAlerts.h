#pragma once

#include "Platform/Alerts.h"

class QMessageBox;

namespace platform {

// Modal alerts as message boxes. exec() runs a nested event loop, so work
// posted to the Qt main loop keeps running while the alert waits.
class QtAlerts final : public Alerts {
public:
    ModalResponse runModal(const AlertContent& alert) override;
    void open(const AlertContent& alert, std::function<void(ModalResponse)> done) override;

    // Builds the box without showing it; the caller owns it. Every text is
    // set as plain text. Each button's index is stored in its "alertIndex" property.
    static QMessageBox* makeBox(const AlertContent& alert);
};

} // namespace platform
