/*
 * Opens and closes module introductions by publishing which module is being introduced.
 */
#include "Features/MainWindow/HubIntroPresenter.h"

#include "Core/Modules/ModuleRegistry.h"

void HubIntroPresenter::show(TavrinModuleID module, int step) {
    // The step first: publishing the module is what opens the sheet.
    startStep_ = step;
    module_.set(module);
}

void HubIntroPresenter::dismiss(ModuleRegistry& registry) {
    // The module is read before it is cleared below, since it names the introduction to mark as
    // seen. With none showing, nothing is marked.
    if (auto shown = module_.get()) {
        registry.markIntroSeen(*shown);
    }
    module_.set(std::nullopt);
}

void switchOnAndIntroduce(TavrinModuleID module, ModuleRegistry& registry,
                          platform::Published<std::optional<TavrinModuleID>>& introModule) {
    // Switched on first, so needsIntro is asked about the layout with the module active.
    registry.setActive(module, true);
    if (!introModule.get().has_value() && registry.needsIntro(module)) {
        introModule.set(module);
    }
}
