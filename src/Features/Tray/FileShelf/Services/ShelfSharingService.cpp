/*
 * Runs one sharing session at a time, from gaining file access to giving it back. shareViaAirDrop
 * opens the access, raises the flag and starts the send; the send's callback or an outside call to
 * finishSharingSession undoes both.
 */
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"

#include "Platform/FileBookmarks.h"
#include "Platform/NearbySharing.h"

namespace fs = std::filesystem;

ShelfSharingService::ShelfSharingService(platform::NearbySharing& sharing, platform::FileBookmarks& bookmarks)
    : sharing_(sharing), bookmarks_(bookmarks), self_(std::make_shared<ShelfSharingService*>(this)) {}

// The pointer is cleared first; a pending callback holds its own share of self_ and will find null
// there.
ShelfSharingService::~ShelfSharingService() {
    *self_ = nullptr;
    releaseAccess();
}

bool ShelfSharingService::isAirDropAvailable() const {
    return sharing_.isAvailable();
}

void ShelfSharingService::shareViaAirDrop(const std::vector<fs::path>& urls) {
    if (urls.empty()) {
        return;
    }
    // A refusal returns before anything is released, so a session already running keeps its
    // access.
    if (!isAirDropAvailable() || !sharing_.canShare(urls)) {
        airdropUnavailableAlert_.set(true);
        return;
    }
    releaseAccess();
    for (const auto& url : urls) {
        if (bookmarks_.startAccessingSecurityScopedResource(url)) {
            activeSecurityScopedURLs_.push_back(url);
        }
    }
    isSharingActive_.set(true);
    // Number and flag are set before share is called, so a callback that comes at once still
    // matches and lowers the flag again.
    const auto session = ++session_;
    sharing_.share(urls, [self = self_, session](bool) {
        // A failed or cancelled share ends the session just as a sent one.
        if (auto* service = *self; service != nullptr && service->session_ == session) {
            service->finishSharingSession();
        }
    });
}

void ShelfSharingService::finishSharingSession() {
    releaseAccess();
    isSharingActive_.set(false);
}

void ShelfSharingService::releaseAccess() {
    for (const auto& url : activeSecurityScopedURLs_) {
        bookmarks_.stopAccessingSecurityScopedResource(url);
    }
    // Clearing makes a second release harmless, as when a session is finished by hand and its
    // callback follows.
    activeSecurityScopedURLs_.clear();
}
