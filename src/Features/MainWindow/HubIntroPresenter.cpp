#include "Features/MainWindow/HubIntroPresenter.h"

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

void switchOnAndIntroduce(TavrinModuleID module, ModuleRegistry& registry,
                          platform::Published<std::optional<TavrinModuleID>>& introModule) {
    registry.setActive(module, true);
    if (!introModule.get().has_value() && registry.needsIntro(module)) {
        introModule.set(module);
    }
}
