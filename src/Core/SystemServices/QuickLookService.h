#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/QuickLookServiceProtocol.h"
#include "Platform/QuickLook.h"
#include "Platform/RunLoop.h"

#include <memory>

// Shows files in the preview panel and tells the rest of the system whether
// a preview is up. While it shows something it is the panel's data source;
// it gives the panel back when the preview ends. Main thread only; the panel
// source and the run loop must outlive the service.
class QuickLookService final : public QuickLookServiceProtocol,
                               public platform::QuickLookDataSource,
                               public SharedInstance<QuickLookService> {
public:
    // Where the desktop has no panel, the state is still published.
    QuickLookService(platform::QuickLook& quickLook, platform::RunLoop& runLoop);
    ~QuickLookService() override;
    QuickLookService(const QuickLookService&) = delete;
    QuickLookService& operator=(const QuickLookService&) = delete;

    platform::Published<std::vector<std::filesystem::path>>& urls() override { return urls_; }
    platform::Published<std::optional<std::filesystem::path>>& selectedURL() override { return selectedURL_; }
    platform::Published<bool>& isQuickLookOpen() override { return isQuickLookOpen_; }
    void show(const std::vector<std::filesystem::path>& urls,
              const std::optional<std::filesystem::path>& initialURL) override;
    void hide() override;

    std::size_t numberOfPreviewItems() const override { return urls_.get().size(); }
    std::filesystem::path previewItem(std::size_t index) const override;

    // The panel is closing because the user closed it: let go of it once its
    // own closing work is done, in a later turn of the main loop.
    void handlePanelDismissal();

private:
    void tearDown();
    platform::QuickLookPanel* currentPanel();

    platform::QuickLook& quickLook_;
    platform::RunLoop& runLoop_;
    platform::Published<std::vector<std::filesystem::path>> urls_;
    platform::Published<std::optional<std::filesystem::path>> selectedURL_;
    platform::Published<bool> isQuickLookOpen_{false};
    platform::QuickLookPanel* activePreviewPanel_ = nullptr;
    platform::Subscription willCloseObservation_;
    std::shared_ptr<QuickLookService*> alive_;
};
