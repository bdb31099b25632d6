#pragma once

#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"

// Absent: stands in until the file tray exists. Nothing is ever shared.
class AbsentShelfSharingService final : public ShelfSharingServiceProtocol {
public:
    platform::Published<bool>& isSharingActive() override { return sharing_; }
    platform::Published<bool>& airdropUnavailableAlert() override { return unavailable_; }
    bool isAirDropAvailable() const override { return false; }
    void shareViaAirDrop(const std::vector<std::filesystem::path>&) override {}
    void finishSharingSession() override {}

private:
    platform::Published<bool> sharing_{false};
    platform::Published<bool> unavailable_{false};
};
