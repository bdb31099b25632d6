#pragma once

#include "Platform/QuickLook.h"

namespace platform {

// What a test run uses for the preview panel: there is none, so a preview
// is only ever the state its driver publishes and no window opens.
class NoQuickLook final : public QuickLook {
public:
    QuickLookPanel* sharedPanel() override { return nullptr; }
};

} // namespace platform
