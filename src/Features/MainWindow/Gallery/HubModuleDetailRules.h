#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Gallery/HubPermissionStatus.h"
#include "Platform/Locale.h"

#include <string>
#include <utility>
#include <vector>

class HubIntroPresenter;
class ModuleRegistry;

// What the gallery's detail pane of one module shows and does, apart from
// drawing it. Main thread only (reads the registry's current layout).
namespace HubModuleDetailRules {

// What the bottom of the pane offers.
enum class Actions {
    // The module is on: open its page, replay its introduction.
    openAndReplayIntro,
    // The module is off: switch it on, with a note.
    activate,
};

Actions actions(TavrinModuleID module, const ModuleRegistry& registry);

// The places that show the module, as one phrase in `locale`'s list style.
std::string places(TavrinModuleID module, const ModuleRegistry& registry, const platform::Locale& locale);

// The module's permission rows, in its manifest's order. Linux has no gate
// for accessibility or for reading the home folder, so both count as
// granted; notifications follow what the desktop answered.
std::vector<std::pair<TavrinPermissionKind, HubPermissionStatus>> permissions(TavrinModuleID module,
                                                                              bool notificationsGranted);

// "on" or "off" by the stored switch (or its default) while both ends are
// on; "unavailable" otherwise, whatever the switch. Localized.
std::string connectionStatus(TavrinConnectionID connection, const ModuleRegistry& registry);

// Whether pieces of the given widths fit side by side, `spacing` apart, in
// `available`; otherwise they are stacked. Nothing fits in less than nothing.
bool fitsInRow(double available, const std::vector<double>& widths, double spacing);

// Replays the introduction from its first step.
void replayIntro(TavrinModuleID module, HubIntroPresenter& presenter);

} // namespace HubModuleDetailRules
