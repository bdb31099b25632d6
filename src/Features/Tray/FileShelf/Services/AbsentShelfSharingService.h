#pragma once

#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"

// Absent: stands in until the file tray exists. Nothing is ever shared.
class AbsentShelfSharingService final : public ShelfSharingServiceProtocol {
public:
    platform::Published<bool>& isSharingActive() override { return sharing_; }

private:
    platform::Published<bool> sharing_{false};
};
