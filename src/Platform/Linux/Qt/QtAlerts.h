#pragma once

#include "Platform/Alerts.h"

class QMessageBox;

namespace platform {

// Modal alerts as message boxes. exec() runs a nested event loop, so work
// posted to the Qt main loop keeps running while the alert waits; open()
// shows the box window-modal and returns at once.
//
// An accessory text sits between the texts and the buttons in a read-only,
// selectable plain-text view of kAccessoryWidth × kAccessoryHeight, in the
// system's fixed-pitch font at 11 points, its lines wrapped.
class QtAlerts final : public Alerts {
public:
    static constexpr int kAccessoryWidth = 560;
    static constexpr int kAccessoryHeight = 320;
    // The object name of the accessory's view.
    static constexpr const char* kAccessoryName = "alertAccessory";

    ModalResponse runModal(const AlertContent& alert) override;
    void open(const AlertContent& alert, std::function<void(ModalResponse)> done) override;

    // Builds the box without showing it; the caller owns it. Every text is
    // set as plain text. Each button's index is stored in its "alertIndex" property.
    static QMessageBox* makeBox(const AlertContent& alert);
};

} // namespace platform
