/*
 * Mirrors the shelf's item list into a card of file rows and turns file drops into shelf
 * additions. The constructor builds the card, the column and the outline, then subscribes, and
 * from then on a change of the shelf's items runs refresh(), which matches the row widgets to the
 * list and fills the column again. Removing and dropping never touch the rows themselves: they go
 * to the shelf, whose change comes back through refresh(). The drag handlers switch the outline
 * through setDropTargeted(), and the drop also hands over the files and opens the page.
 */
#include "Features/Tray/Hub/Views/TrayHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/Hub/TrayDrop.h"
#include "Features/Tray/Hub/TrayHubTileRules.h"
#include "Features/Tray/Hub/Views/TrayDropData.h"
#include "Features/Tray/Hub/Views/TrayFileRow.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

constexpr int kRowSpacing = 2;
// The card's own corners.
constexpr double kOutlineRadius = TavrinModuleCardStyle::radius;
constexpr double kOutlineWidth = 2;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

TrayHubTile::TrayHubTile(FileShelfService& shelf, TavrinHubTileContext hub, QWidget* parent)
    : QWidget(parent), shelf_(shelf), hub_(std::move(hub)) {
    setObjectName(QStringLiteral("trayHubTile"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);
    body_ = new QWidget;
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kRowSpacing);

    const auto manifest = TavrinModuleManifest::manifest(TavrinModuleID::tray);
    const std::string title = loc("module.tray");
    TavrinModuleCard::Options options;
    options.openLabel = qText(loc("hub.home.openModule", title));
    // The hub may supply no open function, so it is tested at the click, as the drop's callback
    // does too.
    options.onOpen = [this] {
        if (hub_.open) {
            hub_.open();
        }
    };
    card_ = new TavrinModuleCard(qText(manifest.symbol), qText(title), options, body_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // Above the card and blind to the pointer, so it never steals the drag.
    outline_ = new OutlineOverlay(this);
    outline_->setObjectName(QStringLiteral("trayHubTileDropOutline"));
    outline_->hide();

    // Comes after the card and the column are built, since refresh() uses both. The subscription
    // serves later changes; the files already on the shelf are shown by the direct refresh() at
    // the end.
    items_ = shelf_.items().subscribeChanges([this](const auto&) { refresh(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // No note exists yet, so this first call only styles the outline; refresh() gives a new note
    // its colour itself.
    applyTheme();
    refresh();
}

TrayHubTile::~TrayHubTile() = default;

QSize TrayHubTile::sizeHint() const {
    return {300, 260};
}

// Reuses the rows whose entry is still shown, builds rows for new entries and drops the rest. With
// rows A, B, C and a new list D, A, B, D gets a new row, A and B move over with their fresh
// values, and C is left in rows_ and goes.
void TrayHubTile::refresh() {
    const auto& items = shelf_.items().get();
    // Counts the whole shelf, not the rows: with five files the status is made from 5 though fewer
    // rows are shown.
    card_->setStatus(qText(TrayHubTileRules::statusText(items.size())));

    const auto shown = TrayHubTileRules::rows(items);
    // Rows are kept by entry, so a row under the pointer keeps its hover
    // when another file comes or goes.
    std::vector<TrayFileRow*> kept;
    for (const auto& item : shown) {
        auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const TrayFileRow* row) { return row->item().id == item.id; });
        if (found != rows_.end()) {
            (*found)->setItem(item);
            kept.push_back(*found);
            // Each match leaves rows_, so what remains there after the loop is exactly the rows
            // whose entries are no longer shown.
            rows_.erase(found);
            continue;
        }
        TrayFileRow::Actions actions;
        actions.open = [item] {
            if (ShelfActionService::hasShared()) {
                ShelfActionService::shared().open(item);
            }
        };
        actions.reveal = [item] {
            if (ShelfActionService::hasShared()) {
                ShelfActionService::shared().revealInFinder(item);
            }
        };
        // The shelf's change rebuilds the rows: this one may go on the way.
        actions.remove = [this, id = item.id] { shelf_.removeItem(id); };
        kept.push_back(new TrayFileRow(item, std::move(actions), body_));
    }
    for (TrayFileRow* gone : rows_) {
        // The clicked row may be the caller.
        gone->hide();
        // The deletion waits for the event loop, by which time a click handler that led here has
        // returned. Until then the row is hidden and out of rows_.
        gone->deleteLater();
    }
    rows_ = std::move(kept);

    // Deleting a layout entry leaves its widget alive, so the kept rows survive and can be added
    // again in the new order. The old stretch goes as well; otherwise one more would pile up at
    // each refresh.
    while (QLayoutItem* entry = column_->takeAt(0)) {
        delete entry;
    }
    if (rows_.empty()) {
        if (empty_ == nullptr) {
            empty_ = new PlainTextBlock(qText(loc("hub.tray.tile.empty")), TavrinTextStyle::callout,
                                        ViewEnvironment::theme(this).textTertiary(), body_);
            empty_->setObjectName(QStringLiteral("trayHubTileEmpty"));
        }
        column_->addWidget(empty_);
        empty_->show();
    } else {
        // Set to null at once, because applyTheme() and emptyText() read the pointer. When no note
        // was made, deleting null does nothing.
        delete empty_;
        empty_ = nullptr;
        for (TrayFileRow* row : rows_) {
            column_->addWidget(row);
            row->show();
        }
    }
    // Takes the spare height, so a short list stays at the top instead of spreading over the card.
    column_->addStretch(1);
}

void TrayHubTile::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    outline_->setOutline(kOutlineRadius, kOutlineWidth, toQColor(theme.accent()));
    if (empty_ != nullptr) {
        empty_->setColor(theme.textTertiary());
    }
}

void TrayHubTile::setDropTargeted(bool targeted) {
    isDropTargeted_ = targeted;
    outline_->setVisible(targeted);
    if (targeted) {
        outline_->cover();
    }
}

void TrayHubTile::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the moves of a drag only to a widget that accepted its enter, which is why
    // dragMoveEvent() can accept without looking at the data again.
    if (event->mimeData() == nullptr || !TrayDropData::offersFileURL(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTargeted(true);
}

void TrayHubTile::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void TrayHubTile::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void TrayHubTile::dropEvent(QDropEvent* event) {
    // A drop ends the drag without a leave event, so the outline must go out here, before the
    // early return below.
    setDropTargeted(false);
    if (event->mimeData() == nullptr || !TrayDropData::offersFileURL(*event->mimeData())) {
        event->ignore();
        return;
    }
    // Answered at once; the items are looked at afterwards, and the page
    // opens even when none of them was new.
    TrayDrop::add(TrayDropData::providers(*event->mimeData()), shelf_, ViewTiming::runLoop(),
                  [open = hub_.open](std::int64_t) {
                      // The function was copied out of hub_ rather than reached through this, so
                      // the callback does not need the tile to exist when it runs. The number it
                      // receives is ignored.
                      if (open) {
                          open();
                      }
                  });
    event->acceptProposedAction();
}

void TrayHubTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The outline lies outside the layout, which holds the card alone, so nothing else refits it
    // when the tile changes size.
    outline_->cover();
}
