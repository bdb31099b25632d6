#pragma once

#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleManifest.h"

// The tray in the module core: its manifest and nothing else. The shelf, the
// drag detection and the tray's views work without it; what hides the tray
// while it is off is the module layout, whose notch page "fileShelf" belongs
// to this manifest. Activating and deactivating register nothing, publish
// nothing and touch no shelf. Main thread only.
class TrayModule final : public TavrinModule {
public:
    TrayModule();

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override {}
    void deactivate() override {}

private:
    TavrinModuleManifest manifest_;
};
