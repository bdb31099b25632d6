#pragma once

#include "Core/SystemServices/ZodizPanelProviding.h"

// The owner of the notch panel as the rest of the shell sees it: the menu and
// the onboarding flow hide, show and toggle the notch through this. The panel
// and view model are read through ZodizPanelProviding. Main thread only.
class ZodizPanelCoordinatorProtocol : public ZodizPanelProviding {
public:
    // Applies the visibility rule: shown exactly when onboarding is completed
    // and the notch module runs.
    virtual void showPanel() = 0;
    // Orders the panel out; nothing else.
    virtual void hidePanel() = 0;
    // Frames the panel on the active screen.
    virtual void updatePosition() = 0;
    // The global shortcut's toggle.
    virtual void toggleZodiz() = 0;
};
