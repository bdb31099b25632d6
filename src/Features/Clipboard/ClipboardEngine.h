#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"

// The clipboard's engine: the history over the desktop's clipboard. Built
// before the notch, which polls it as it opens, and before the core starts,
// whose clipboard module watches its lists. It follows the settings from its
// first moment, so polling starts here when the clipboard is on.
class ClipboardEngine final : public TavrinModuleEngine {
public:
    explicit ClipboardEngine(TavrinEngineContext& context);

    // A removal still waiting for undo becomes final before the history is
    // written, so what the user removed stays removed after the restart.
    void applicationWillTerminate() override;

    ClipboardMonitorService service;
    Installation serviceShared;
};
