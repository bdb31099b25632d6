#pragma once

#include "Platform/Published.h"

#include <QWidget>

class ClipboardMonitorService;
class TavrinSidebarValue;

// The number of texts and images at the end of the clipboard's sidebar row;
// nothing while both lists are empty. Main thread only; the service must
// outlive it.
class ClipboardSidebarValue final : public QWidget {
    Q_OBJECT

public:
    explicit ClipboardSidebarValue(ClipboardMonitorService& clipboard, QWidget* parent = nullptr);
    ~ClipboardSidebarValue() override;

    TavrinSidebarValue* value() const { return value_; }

private:
    void refresh();

    ClipboardMonitorService& clipboard_;
    TavrinSidebarValue* value_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
