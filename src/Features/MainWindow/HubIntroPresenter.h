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

    // Presents `module`'s introduction from `step` on. A sheet already up
    // for another module starts that module from the first step; one up for
    // the same module stays where it is.
    void show(TavrinModuleID module, int step);
    // What the replay buttons do: the module's introduction from its first
    // step, whether or not it was seen and whatever is presented now.
    void replay(TavrinModuleID module) { show(module, 0); }

    // The introduction was closed, in whichever way: its module counts as
    // introduced from now on (the layout is handed to its store only when
    // that changes it), and nothing is presented any more.
    void dismiss(ModuleRegistry& registry);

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
