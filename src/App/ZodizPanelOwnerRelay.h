#pragma once

#include "Core/SystemServices/ZodizPanelProviding.h"

// The notch panel's owner as the hover zones see it. The hover detector comes
// into being before the panel's owner (the owner's view model reads the hover
// state), so the zones ask through this until the owner is set; meanwhile
// there is no panel and no view model, which the zones read as a closed notch.
class ZodizPanelOwnerRelay final : public ZodizPanelProviding {
public:
    void setOwner(const ZodizPanelProviding* owner) { owner_ = owner; }

    std::shared_ptr<ZodizPanelSurface> panel() const override { return owner_ ? owner_->panel() : nullptr; }
    ZodizOverlayViewModelProtocol* viewModel() const override {
        return owner_ ? owner_->viewModel() : nullptr;
    }

private:
    const ZodizPanelProviding* owner_ = nullptr;
};
