#pragma once

#include "Core/Modules/TavrinModule.h"

// A module object that only carries a manifest: it takes part in the
// registry's bookkeeping, and its start and stop do nothing.
class ManifestModule final : public TavrinModule {
public:
    explicit ManifestModule(TavrinModuleManifest manifest) : manifest_(std::move(manifest)) {}

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override {}
    void deactivate() override {}

private:
    TavrinModuleManifest manifest_;
};
