#pragma once

#include "App/QtAppWindows.h"
#include "App/QtStatusItem.h"
#include "App/Root/Foundation.h"
#include "App/Root/ModuleCore.h"
#include "App/Root/Notch.h"
#include "App/Root/SystemServices.h"
#include "Core/Architecture/Installation.h"
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Core/SystemServices/UpdateManagerService.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/SoftwareUpdater.h"

namespace platform {
class Pasteboard;
}

namespace AppRoot {

// Updates, the status item, the windows and the menu bar. Built once the
// core runs: the menu and the windows show its state.
struct Shell {
    // The pasteboard takes what the about page copies.
    Shell(Foundation& foundation, SystemServices& services, ModuleCore& modules, Notch& notch,
          platform::Pasteboard& pasteboard);

    platform::NoSoftwareUpdateFramework updateFramework;
    UpdateManagerService updates;
    Installation updatesShared;
    TavrinWindowState windowState;
    Installation windowStateShared;
    HubIntroPresenter intro;
    Installation introShared;
    // What the hub lends the modules' pages.
    TavrinHubPageContext hubPageContext;
    QtStatusItem statusItem;
    QtAppWindows appWindows;
    TavrinMenuBarCoordinator menuBar;
    Installation menuBarShared;
};

} // namespace AppRoot
