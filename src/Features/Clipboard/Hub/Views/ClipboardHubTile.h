#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"

#include <QWidget>
#include <optional>
#include <vector>

class ClipboardMonitorService;
class PlainTextBlock;
class QVBoxLayout;
class TavrinModuleCard;

// The clipboard's tile on the hub home grid: inside the module card (its
// status counts texts and images), the three newest texts as rows that copy
// their text back on a click, or a short empty text; a note at the foot
// while images are kept. A copy tells the home page (its toast) and lights
// the tile for 1.6 s, on the boot-time clock (a sleep through the end ends
// it at the wake-up); a newer copy restarts that, and the wait is a job the
// tile owns, so it ends with the tile. Copies made elsewhere do not
// light it. Main thread only; the service must outlive it.
class ClipboardHubTile final : public QWidget {
    Q_OBJECT

public:
    ClipboardHubTile(ClipboardMonitorService& clipboard, TavrinHubTileContext hub, QWidget* parent = nullptr);
    ~ClipboardHubTile() override;

    TavrinModuleCard* card() const { return card_; }
    // The rows shown, in order.
    std::vector<QWidget*> rows() const { return rows_; }
    // Null while not shown.
    PlainTextBlock* emptyText() const { return empty_; }
    PlainTextBlock* imagesNote() const { return note_; }
    std::optional<double> lastCopy() const { return lastCopy_; }
    bool isLive() const;

    void copy(const TextItem& item);

    QSize sizeHint() const override;

private:
    void refresh();

    ClipboardMonitorService& clipboard_;
    TavrinHubTileContext hub_;
    std::optional<double> lastCopy_;
    platform::BootTimeJob glowEnd_;
    TavrinModuleCard* card_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::vector<QWidget*> rows_;
    PlainTextBlock* empty_ = nullptr;
    PlainTextBlock* note_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
