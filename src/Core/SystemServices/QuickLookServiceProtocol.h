#pragma once

#include "Platform/Published.h"

#include <filesystem>
#include <optional>
#include <vector>

// File previews as the tray, the cleaner window and the notch use them. Main
// thread only. The published values are handed out mutable only so readers
// can subscribe; only the service sets them.
class QuickLookServiceProtocol {
public:
    virtual ~QuickLookServiceProtocol() = default;

    // The documents of the preview, in the caller's order.
    virtual platform::Published<std::vector<std::filesystem::path>>& urls() = 0;
    // The document the preview opened on.
    virtual platform::Published<std::optional<std::filesystem::path>>& selectedURL() = 0;
    virtual platform::Published<bool>& isQuickLookOpen() = 0;
    // Starts the preview, re-targets it, or closes it when the same list is
    // shown again without an initial document.
    virtual void show(const std::vector<std::filesystem::path>& urls,
                      const std::optional<std::filesystem::path>& initialURL) = 0;
    virtual void hide() = 0;
};
