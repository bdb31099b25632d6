/*
 * Clears the introduction on show; dismiss() first marks its module as seen, close() does not.
 */
#include "Features/Onboarding/HubIntroPresenter.h"

#include "Core/Modules/ModuleRegistry.h"

void HubIntroPresenter::dismiss(ModuleRegistry& registry) {
    if (auto shown = module_.get()) {
        registry.markIntroSeen(*shown);
    }
    close();
}

void HubIntroPresenter::close() {
    module_.set(std::nullopt);
}
