#pragma once

#include "Features/Clipboard/Services/ClipboardMonitorServiceProtocol.h"

// Absent: stands in until the clipboard engine exists. The clipboard is
// never watched and a poll reads nothing.
class AbsentClipboardMonitorService final : public ClipboardMonitorServiceProtocol {
public:
    bool isMonitoring() const override { return false; }
    void checkClipboard() override {}
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

private:
    platform::Subject<platform::Signal> willChange_;
};
