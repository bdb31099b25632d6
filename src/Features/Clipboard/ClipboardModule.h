#pragma once

#include "Core/Modules/TavrinEvent.h"
#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TavrinCore;

// The clipboard in the module core. While it runs it turns changes of the
// number of texts and images in the history into `clipboardChanged` events;
// it neither starts nor stops the history's polling, registers no actions
// and writes nothing into the context. Main thread only.
class ClipboardModule final : public TavrinModule {
public:
    struct Counts {
        int texts = 0;
        int images = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    // Subscribes a handler to the counts: the current ones at once, then
    // every later delivery, until the subscription ends.
    using CountsPublisher = std::function<platform::Subscription(std::function<void(const Counts&)>)>;

    // Without a publisher the module watches the installed history service.
    explicit ClipboardModule(TavrinCore& core, CountsPublisher counts = {});
    ~ClipboardModule() override;
    ClipboardModule(const ClipboardModule&) = delete;
    ClipboardModule& operator=(const ClipboardModule&) = delete;

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override;
    void deactivate() override;

    bool isRunning() const { return subscription_.isActive(); }

    // Texts first, then images: added when a count grew, cleared when it
    // fell to zero, removed when it fell to more.
    static std::vector<TavrinClipboardChange> changes(const Counts& previous, const Counts& current);

private:
    // The installed service's two lists, paired by latest value; silent when
    // there is no service.
    static CountsPublisher liveCounts();
    void receive(const Counts& counts);

    TavrinModuleManifest manifest_;
    TavrinCore& core_;
    CountsPublisher counts_;
    platform::Subscription subscription_;
    std::optional<Counts> baseline_;
    std::shared_ptr<ClipboardModule*> self_;
};
