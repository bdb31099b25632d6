#include "Core/SystemServices/QuickLookService.h"

#include <algorithm>

QuickLookService::QuickLookService(platform::QuickLook& quickLook, platform::RunLoop& runLoop)
    : quickLook_(quickLook), runLoop_(runLoop), alive_(std::make_shared<QuickLookService*>(this)) {}

QuickLookService::~QuickLookService() {
    // The panel outlives us: it must not keep asking a source that is gone.
    willCloseObservation_.cancel();
    if (activePreviewPanel_ != nullptr && activePreviewPanel_->dataSource() == this) {
        activePreviewPanel_->setDataSource(nullptr);
    }
}

std::filesystem::path QuickLookService::previewItem(std::size_t index) const {
    const auto& list = urls_.get();
    return index < list.size() ? list[index] : std::filesystem::path();
}

platform::QuickLookPanel* QuickLookService::currentPanel() {
    return activePreviewPanel_ != nullptr ? activePreviewPanel_ : quickLook_.sharedPanel();
}

void QuickLookService::show(const std::vector<std::filesystem::path>& urls,
                            const std::optional<std::filesystem::path>& initialURL) {
    if (urls.empty()) {
        return;
    }
    // Showing what is already up, without asking for a particular file,
    // works as a toggle: the same gesture that opened the preview closes it.
    if (isQuickLookOpen_.get() && urls == urls_.get() && !initialURL) {
        hide();
        return;
    }

    std::size_t start = 0;
    if (initialURL) {
        const auto found = std::find(urls.begin(), urls.end(), *initialURL);
        if (found != urls.end()) {
            start = static_cast<std::size_t>(found - urls.begin());
        }
    }
    urls_.set(urls);
    selectedURL_.set(urls[start]);
    isQuickLookOpen_.set(true);

    auto* panel = quickLook_.sharedPanel();
    if (panel == nullptr) {
        return;
    }
    activePreviewPanel_ = panel;
    panel->setDataSource(this);
    panel->setCurrentPreviewItemIndex(start);
    panel->reloadData();
    panel->makeKeyAndOrderFront();
    // Replacing the subscription drops any earlier one, so the panel's
    // closing is observed once however often we re-target it.
    willCloseObservation_ =
        panel->willClose().subscribe([this](const platform::Signal&) { handlePanelDismissal(); });
}

void QuickLookService::hide() {
    if (auto* panel = currentPanel(); panel != nullptr && panel->isVisible()) {
        panel->orderOut();
    }
    tearDown();
}

void QuickLookService::handlePanelDismissal() {
    runLoop_.post([weak = std::weak_ptr<QuickLookService*>(alive_)] {
        if (auto self = weak.lock()) {
            (*self)->tearDown();
        }
    });
}

void QuickLookService::tearDown() {
    selectedURL_.set(std::nullopt);
    urls_.set({});
    isQuickLookOpen_.set(false);

    auto* panel = currentPanel();
    if (panel == nullptr) {
        activePreviewPanel_ = nullptr;
        return;
    }
    willCloseObservation_.cancel();
    // A panel that someone else took over in the meantime is theirs now.
    if (panel->dataSource() == this) {
        panel->setDataSource(nullptr);
    }
    activePreviewPanel_ = nullptr;
}
