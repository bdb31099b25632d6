#pragma once

#include <memory>

class ZodizOverlayViewModelProtocol;
class ZodizPanelSurface;

// What the system services read of the notch panel's owner: the panel, once it
// is set up, and the notch view model it drives. Main thread only.
class ZodizPanelProviding {
public:
    virtual ~ZodizPanelProviding() = default;

    // None until the panel exists.
    virtual std::shared_ptr<ZodizPanelSurface> panel() const = 0;
    // None until the owner has built the view model.
    virtual ZodizOverlayViewModelProtocol* viewModel() const = 0;
};
