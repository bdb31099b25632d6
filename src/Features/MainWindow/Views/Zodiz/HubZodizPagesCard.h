#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class HubZodizPageRow;
class ModuleRegistry;
class PlainTextBlock;
class SettingsManagerProtocol;

// The card of the notch's now tab that orders the notch's pages, shows or
// hides each, and switches on the module behind a page whose module is off.
// It keeps nothing of its own: the order is the settings record's, the
// hidden pages and the switches are the registry's. A row is reordered by a
// pointer drag inside the card (never a system drag, so no drop target sees
// it), by Alt+Up/Down on the focused row, or by its accessible actions.
// Rows persist across changes and are only moved, so focus and switches
// keep their state. All three must outlive the card. Main thread only.
class HubZodizPagesCard final : public QWidget {
    Q_OBJECT

public:
    // `introModule` is the module whose introduction the hub presents.
    HubZodizPagesCard(ModuleRegistry& registry, SettingsManagerProtocol& settingsManager,
                      platform::Published<std::optional<TavrinModuleID>>& introModule,
                      QWidget* parent = nullptr);
    ~HubZodizPagesCard() override;

    // Each movable row takes this much height in the list.
    static constexpr int rowPitch = 44;

    // The rows in the order shown.
    std::vector<HubZodizPageRow*> movableRows() const;
    std::vector<HubZodizPageRow*> offRows() const;
    HubZodizPageRow* row(ZodizPage page) const;
    QWidget* list() const { return list_; }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* hint() const { return hint_; }

    // Stores the order after the editable page moved `step` places.
    void move(ZodizPage page, int step);
    // Stores the order after the editable pages at `sources` moved before
    // the one at `destination` (offsets in the list as shown).
    void move(const std::vector<int>& sources, int destination);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        QPointer<HubZodizPageRow> row;
        int source = 0;
        QPoint pressAt; // in the list's coordinates
        int grabOffset = 0;
        bool active = false;
    };

    void refresh();
    void layoutRows();
    // Where the dragged row would land, as its place in the list shown.
    int dragTarget() const;
    void writeOrder(const std::vector<std::string>& order);
    void retire(HubZodizPageRow* row);

    ModuleRegistry& registry_;
    SettingsManagerProtocol& settingsManager_;
    platform::Published<std::optional<TavrinModuleID>>& introModule_;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* hint_ = nullptr;
    QWidget* list_ = nullptr;
    QWidget* offBox_ = nullptr;
    std::vector<HubZodizPageRow*> movable_;
    std::vector<HubZodizPageRow*> off_;
    std::optional<Drag> drag_;
    int dragY_ = 0;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
