#pragma once

#include "Core/Modules/ModuleLayoutStore.h"

#include <optional>

// A layout store that persists nothing, for a registry that must not touch
// the settings record. Counts its saves.
class InMemoryModuleLayoutStore final : public ModuleLayoutStore {
public:
    explicit InMemoryModuleLayoutStore(std::optional<TavrinModuleLayout> saved = std::nullopt)
        : saved_(std::move(saved)) {}

    std::optional<TavrinModuleLayout> loadLayout() override { return saved_; }
    void saveLayout(const TavrinModuleLayout& layout) override {
        saved_ = layout;
        ++saveCount_;
    }

    const std::optional<TavrinModuleLayout>& saved() const { return saved_; }
    int saveCount() const { return saveCount_; }

private:
    std::optional<TavrinModuleLayout> saved_;
    int saveCount_ = 0;
};
