#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingServiceProtocol.h"
#include "Platform/Published.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {
class FileBookmarks;
class NearbySharing;
} // namespace platform

// Sends shelf files to nearby devices through the desktop's sending service.
// When the service is missing or refuses the files, it raises
// airdropUnavailableAlert for the shelf page's notice; otherwise it opens the
// files' access for the session and holds isSharingActive up until the
// session ends, so that the notch stays open under the sending window.
//
// Main thread only. The composition root builds the one instance; `shared()`
// returns it.
class ShelfSharingService final : public ShelfSharingServiceProtocol,
                                  public SharedInstance<ShelfSharingService> {
public:
    ShelfSharingService(platform::NearbySharing& sharing, platform::FileBookmarks& bookmarks);
    ~ShelfSharingService() override;

    ShelfSharingService(const ShelfSharingService&) = delete;
    ShelfSharingService& operator=(const ShelfSharingService&) = delete;

    // ShelfSharingServiceProtocol
    platform::Published<bool>& isSharingActive() override { return isSharingActive_; }
    platform::Published<bool>& airdropUnavailableAlert() override { return airdropUnavailableAlert_; }
    bool isAirDropAvailable() const override;
    void shareViaAirDrop(const std::vector<std::filesystem::path>& urls) override;
    void finishSharingSession() override;

    // The files whose access the running session holds.
    const std::vector<std::filesystem::path>& activeSecurityScopedURLs() const {
        return activeSecurityScopedURLs_;
    }

private:
    void releaseAccess();

    platform::NearbySharing& sharing_;
    platform::FileBookmarks& bookmarks_;
    platform::Published<bool> isSharingActive_{false};
    platform::Published<bool> airdropUnavailableAlert_{false};
    std::vector<std::filesystem::path> activeSecurityScopedURLs_;
    // Lets a finish that arrives after the service went away do nothing.
    std::shared_ptr<ShelfSharingService*> self_;
    // Which share a finish belongs to: a newer share is not ended by an older one's.
    unsigned long session_ = 0;
};
