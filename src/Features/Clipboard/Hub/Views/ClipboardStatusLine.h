#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

class ClipboardMonitorService;

// The clipboard's line in the module gallery: how many texts and images the
// history holds. Main thread only; the service must outlive it.
class ClipboardStatusLine final : public PlainTextBlock {
    Q_OBJECT

public:
    explicit ClipboardStatusLine(ClipboardMonitorService& clipboard, QWidget* parent = nullptr);
    ~ClipboardStatusLine() override;

private:
    void refresh();

    ClipboardMonitorService& clipboard_;
    platform::SubscriptionSet subscriptions_;
};
