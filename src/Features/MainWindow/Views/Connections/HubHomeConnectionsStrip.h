#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Platform/Published.h"

#include <QString>
#include <QWidget>
#include <optional>

#include <functional>
#include <vector>

class ModuleRegistry;
class PlainTextBlock;
class SystemMonitorService;
class TavrinContext;
class TavrinTextButton;

// The home page's card that sums up the connections switched on right now:
// a title with their number, one pill per connection (source, arrow,
// target, a short text, and a dot while it acts), a more pill for those
// that do not fit, and a button to the connections screen. It follows the
// registry, the shared context and the monitor's samples, and redraws only
// what each change touches: a sample or a focus change moves one dot.
// Main thread only.
class HubHomeConnectionsStrip final : public QWidget {
    Q_OBJECT

public:
    // The three services must outlive the strip; `openAll` runs on a click
    // of the button to every connection.
    HubHomeConnectionsStrip(ModuleRegistry& registry, TavrinContext& context, SystemMonitorService& monitor,
                            std::function<void()> openAll, QWidget* parent = nullptr);
    ~HubHomeConnectionsStrip() override;

    // What shows, for tests.
    QString countText() const;
    // The connections that are on, in order, and those whose pill shows.
    std::vector<TavrinConnectionID> connections() const { return on_; }
    std::vector<TavrinConnectionID> shownPills() const;
    // The more pill's count; none when it is hidden.
    std::optional<int> moreCount() const;
    QString moreText() const;
    QString pillText(TavrinConnectionID connection) const;
    bool pillShowsDot(TavrinConnectionID connection) const;
    QWidget* pill(TavrinConnectionID connection) const;
    QWidget* morePill() const;
    QWidget* pillArea() const;
    TavrinTextButton* allButton() const { return allButton_; }
    // How many times the pills were made anew (a changed list only).
    int pillRebuilds() const { return rebuilds_; }

private:
    class Pill;
    class MorePill;
    class PillArea;

    void refreshList();
    void refreshActing();
    void applyTheme();

    ModuleRegistry& registry_;
    TavrinContext& context_;
    SystemMonitorService& monitor_;
    std::function<void()> openAll_;

    std::vector<TavrinConnectionID> on_;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* count_ = nullptr;
    PillArea* area_ = nullptr;
    TavrinTextButton* allButton_ = nullptr;
    int rebuilds_ = 0;
    platform::SubscriptionSet subscriptions_;
};
