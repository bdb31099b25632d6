/*
 * Answers each hot-zone question by asking the screen model or the panel owner at the moment of
 * the call; nothing is cached, so two calls in a row can differ if the state changed between them.
 */
#include "Core/SystemServices/DefaultZodizHotZoneProvider.h"

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/ZodizPanelProviding.h"
#include "Core/SystemServices/ZodizPanelSurface.h"

DefaultZodizHotZoneProvider::DefaultZodizHotZoneProvider(const DisplayManager& displays,
                                                         const ZodizPanelProviding& panelOwner)
    : displays_(displays), panelOwner_(panelOwner) {}

platform::Rect DefaultZodizHotZoneProvider::activeScreenFrame() const {
    return displays_.activeScreenFrame();
}

ZodizState DefaultZodizHotZoneProvider::currentZodizState() const {
    auto* viewModel = panelOwner_.viewModel();
    return viewModel != nullptr ? viewModel->state().get() : ZodizState::closed;
}

std::optional<platform::Rect> DefaultZodizHotZoneProvider::currentPanelFrame() const {
    if (const auto panel = panelOwner_.panel()) {
        return panel->frame();
    }
    return std::nullopt;
}

platform::Size DefaultZodizHotZoneProvider::closedZodizSize() const {
    auto* viewModel = panelOwner_.viewModel();
    // The null test must come first, because the state is read through the same pointer. Without a
    // view model currentZodizState reports closed, yet the fallback is used here, as there is no
    // size to read.
    if (viewModel == nullptr || viewModel->state().get() != ZodizState::closed) {
        return fallbackClosedSize;
    }
    return viewModel->currentSize().get();
}
