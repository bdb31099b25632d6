#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Views/Connections/HubConnectionRow.h"
#include "Platform/Published.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class HubPageHeader;
class TavrinChip;

// The hub window's connections page: a header with how many connections are
// on, chips that narrow the list to one module's connections, and one row
// per connection with its switch (or a button that switches on the module
// it lacks) and, for the open row, a preview and what it does and never
// does. At most one row is open; the resource alert's is at first. Follows
// the registry and changes in place. Main thread only.
class HubConnectionsView final : public QWidget {
    Q_OBJECT

public:
    // Over the shared core registry, intro presenter, notch theme and notice
    // centre.
    explicit HubConnectionsView(QWidget* parent = nullptr);
    // The services must outlive the page.
    explicit HubConnectionsView(HubConnectionRow::Services services, QWidget* parent = nullptr);
    ~HubConnectionsView() override;

    std::optional<TavrinModuleID> filter() const { return filter_; }
    void setFilter(std::optional<TavrinModuleID> filter);
    std::optional<TavrinConnectionID> opened() const { return opened_; }
    // Opens the row, or closes it when it is the open one.
    void toggleOpen(TavrinConnectionID connection);

    // The parts, for tests.
    HubPageHeader* header() const { return header_; }
    TavrinChip* allChip() const { return allChip_; }
    TavrinChip* chip(TavrinModuleID module) const;
    QWidget* chipRow() const { return chipRow_; }
    HubConnectionRow* row(TavrinConnectionID connection) const;
    // The rows listed, in order.
    std::vector<HubConnectionRow*> shownRows() const;
    int shownDividers() const;
    QWidget* list() const { return list_; }

private:
    void refreshHeader();
    void refreshList();

    HubConnectionRow::Services services_;
    std::optional<TavrinModuleID> filter_;
    std::optional<TavrinConnectionID> opened_ = TavrinConnectionID::resourceAlert;

    HubPageHeader* header_ = nullptr;
    QWidget* chipRow_ = nullptr;
    TavrinChip* allChip_ = nullptr;
    std::vector<std::pair<TavrinModuleID, TavrinChip*>> moduleChips_;
    QWidget* list_ = nullptr;
    std::vector<HubConnectionRow*> rows_;
    // Before each row; the first one never shows.
    std::vector<QWidget*> dividers_;
    platform::SubscriptionSet subscriptions_;
};
