/*
 * Shows the copied images as a centred grid of cells that follows the clipboard service. A change
 * of the image list, of the saving switch or of the theme ends in refresh(), which reads the
 * service afresh and makes or drops the notice, the empty state, the grid and the cells to match.
 * With images to show it finishes in placeCells(), which works out the geometry from the
 * viewport's width; resizes go straight there. The grid and the empty state exclude each other,
 * and a null pointer means that piece is not on show.
 */
#include "Features/Clipboard/Views/ZodizClipboardImagesView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"
#include "Features/Clipboard/Views/ClipboardImageCell.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kCellHeight = 64;
// Margin kept free on all four sides of the grid; columns() and placeCells() both count it, so
// they must go on using the same value.
constexpr int kInset = 1;

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

ZodizClipboardImagesView::ZodizClipboardImagesView(ClipboardMonitorService& clipboardService, QWidget* parent)
    : QWidget(parent), clipboardService_(clipboardService) {
    setObjectName(QStringLiteral("zodizClipboardImagesView"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The published value is ignored, which lets one lambda serve both subscriptions whatever type
    // they pass.
    const auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.add(clipboardService_.imageItems().subscribeChanges(onChange));
    subscriptions_.add(clipboardService_.savesImages().subscribeChanges(onChange));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            // The notice takes its colours when it is made, so it is dropped here and refresh()
            // makes it again in the new theme if saving is still off.
            delete notice_;
            notice_ = nullptr;
            refresh();
        }
    });
    refresh();
}

ZodizClipboardImagesView::~ZodizClipboardImagesView() = default;

std::pair<int, double> ZodizClipboardImagesView::columns(double width) {
    // Example: a width of 300 leaves 298, floor((298 + 8) / 92) gives 3 columns, and each is (298
    // - 16) / 3 = 94 wide. The added spacing makes up for the last column having no gap after it.
    const double room = std::max(0.0, width - 2 * kInset);
    const int count =
        std::max(1, static_cast<int>(std::floor((room + spacing) / (minColumnWidth + spacing))));
    // The upper limit matters with one or two columns: a width of 172 leaves 170, room for a
    // single column, which stops at 120. A width of 0 still gives one column, 0 wide.
    const double each = std::clamp((room - spacing * (count - 1)) / count, 0.0, maxColumnWidth);
    return {count, each};
}

void ZodizClipboardImagesView::refresh() {
    // Relies on the constructor having installed a QVBoxLayout before the first refresh().
    auto* column = static_cast<QVBoxLayout*>(layout());
    const bool off = !clipboardService_.savesImages().get();
    if (off && notice_ == nullptr) {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        notice_ = new QWidget(this);
        notice_->setObjectName(QStringLiteral("clipboardImagesOffNotice"));
        auto* row = new QHBoxLayout(notice_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* symbol = new SymbolImage(QStringLiteral("pause.circle"), notice_);
        symbol->setPointSize(11 * ViewEnvironment::textScale(this));
        symbol->setColor(toQColor(theme.textSecondary()));
        row->addWidget(symbol, 0, Qt::AlignVCenter);
        auto* words = new PlainTextBlock(qText(loc("clipboard.images.off")), TavrinTextStyle::callout,
                                         theme.textSecondary(), notice_);
        words->setLineLimit(1);
        row->addWidget(words, 1, Qt::AlignVCenter);
        // Index 0 keeps the notice above the grid or the empty state, whichever is already in the
        // column.
        column->insertWidget(0, notice_);
        notice_->show();
    } else if (!off && notice_ != nullptr) {
        delete notice_;
        notice_ = nullptr;
    }

    const auto sorted = ZodizClipboardRules::sortedImages(clipboardService_.imageItems().get());
    if (sorted.empty()) {
        if (scroll_ != nullptr) {
            // The last cell's own button or menu may be the caller: the grid
            // goes once control is back in the event loop.
            column->removeWidget(scroll_);
            scroll_->hide();
            scroll_->deleteLater();
        }
        // The old grid lives on until the event loop deletes it, but the view forgets it now:
        // placeCells() then returns early and cells() is empty. The cells are children of the
        // grid's content and go with it.
        scroll_ = nullptr;
        gridHost_ = nullptr;
        cells_.clear();
        if (empty_ == nullptr) {
            empty_ = new TavrinEmptyState(QStringLiteral("photo.on.rectangle.angled"),
                                          qText(loc("clipboard.images.empty")),
                                          qText(loc("clipboard.images.emptyHint")), nullptr, this);
            column->addWidget(empty_, 1);
            empty_->show();
        }
        return;
    }
    // Deleting null does nothing, so this also covers a refresh with the grid already up.
    delete empty_;
    empty_ = nullptr;
    if (scroll_ == nullptr) {
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("clipboardImagesGrid"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content keeps the size placeCells() gives it instead of being stretched to the
        // viewport.
        scroll_->setWidgetResizable(false);
        scroll_->viewport()->setAutoFillBackground(false);
        // The viewport's own resizes arrive in eventFilter(), which lays the columns out again.
        scroll_->viewport()->installEventFilter(this);
        gridHost_ = new QWidget;
        gridHost_->setAttribute(Qt::WA_TranslucentBackground);
        setClearScrollContent(*scroll_, gridHost_);
        column->addWidget(scroll_, 1);
        scroll_->show();
    }
    // Cells keep their state by id; new ones are made, gone ones go.
    std::map<std::string, ClipboardImageCell*> old(cells_.begin(), cells_.end());
    std::vector<std::pair<std::string, ClipboardImageCell*>> kept;
    for (const auto& item : sorted) {
        ClipboardImageCell* cell = nullptr;
        if (const auto found = old.find(item.id); found != old.end()) {
            cell = found->second;
            // Whatever is left in the map after the loop has no image any more and is removed
            // below.
            old.erase(found);
            cell->setItem(item);
        } else {
            cell = new ClipboardImageCell(item, clipboardService_, gridHost_);
            cell->show();
        }
        // Collected in sorted order, which is the order placeCells() fills the grid in.
        kept.emplace_back(item.id, cell);
    }
    for (auto& [id, gone] : old) {
        // Its own delete button may be the caller.
        gone->hide();
        gone->deleteLater();
    }
    // Must come before placeCells(), which walks cells_; the cells about to be deleted are no
    // longer in it.
    cells_ = std::move(kept);
    placeCells();
}

void ZodizClipboardImagesView::placeCells() {
    if (scroll_ == nullptr) {
        return;
    }
    const int width = scroll_->viewport()->width();
    const auto [count, each] = columns(width);
    const double used = count * each + spacing * (count - 1);
    // Centres the columns when their maximum width leaves room over: one column of 120 in a
    // viewport of 172 starts at 26.
    const double left = (width - used) / 2;
    // Division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((cells_.size() + static_cast<std::size_t>(count) - 1) /
                                      static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Fills row by row: with 3 columns the cell at index 4 lands in column 1 of row 1, both
        // counted from 0.
        const int columnIndex = static_cast<int>(i % static_cast<std::size_t>(count));
        const int rowIndex = static_cast<int>(i / static_cast<std::size_t>(count));
        const double x = left + columnIndex * (each + spacing);
        const double y = kInset + rowIndex * (kCellHeight + spacing);
        cells_[i].second->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                      static_cast<int>(std::lround(each)), kCellHeight);
    }
    // The height decides how far the grid scrolls. Three rows need 2 + 3 * 64 + 2 * 8 = 210; the
    // gaps are one fewer than the rows.
    gridHost_->resize(width,
                      2 * kInset + rows * kCellHeight + std::max(0, rows - 1) * static_cast<int>(spacing));
}

std::vector<ClipboardImageCell*> ZodizClipboardImagesView::cells() const {
    std::vector<ClipboardImageCell*> shown;
    for (const auto& [id, cell] : cells_) {
        shown.push_back(cell);
    }
    return shown;
}

ClipboardImageCell* ZodizClipboardImagesView::cell(const std::string& id) const {
    // A linear search over the cells on show; an id without a cell gives null.
    for (const auto& [cellID, cell] : cells_) {
        if (cellID == id) {
            return cell;
        }
    }
    return nullptr;
}

void ZodizClipboardImagesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

bool ZodizClipboardImagesView::eventFilter(QObject* watched, QEvent* event) {
    // A grid made while the page shows gets its width from the layout only
    // after this view's own size was set: the columns follow the viewport.
    if (scroll_ != nullptr && watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        placeCells();
    }
    // The resize is watched, not consumed, so the viewport still handles it itself.
    return QWidget::eventFilter(watched, event);
}
