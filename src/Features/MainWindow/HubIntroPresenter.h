#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"

#include <optional>

class ModuleRegistry;

// Which module's introduction the hub window lays over itself, if any, and
// the step at which a newly shown introduction starts. Not stored. Main
// thread only.
class HubIntroPresenter final : public SharedInstance<HubIntroPresenter> {
public:
    platform::Published<std::optional<TavrinModuleID>>& module() { return module_; }
    const std::optional<TavrinModuleID>& currentModule() const { return module_.get(); }

    int startStep() const { return startStep_; }
    void setStartStep(int step) { startStep_ = step; }

    // The introduction was closed: its module counts as introduced from now
    // on, and nothing is presented any more.
    void dismiss(ModuleRegistry& registry);
    // Closes what is presented without counting it as seen, so the
    // introduction is still due (the stand-in card shown until it exists).
    void close();

private:
    platform::Published<std::optional<TavrinModuleID>> module_{std::nullopt};
    int startStep_ = 0;
};

// Switches `module` on and, when nothing is being introduced and the module
// now needs its introduction, names it in `introModule`. Another module's
// introduction on screen is left alone and this one waits. Every place that
// switches a module on for the user goes through here.
void switchOnAndIntroduce(TavrinModuleID module, ModuleRegistry& registry,
                          platform::Published<std::optional<TavrinModuleID>>& introModule);
