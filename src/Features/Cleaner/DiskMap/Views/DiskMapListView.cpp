/*
 * Turns a folder into row contents and maps input on a row back to a node by its index. Row i
 * stands for child i, and a last row may stand for the bytes of children not kept. The constructor
 * and the setters go through fill(), which reuses rows. Pointer events pass through clicks_, which
 * decides whether they select or open; screen reader actions skip it.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapListView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapBlocksLayout.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapFormat.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapListLayout.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapListRow.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

} // namespace

// A null folder becomes an empty node, here and in setFolder(), so folder_ is never null and can
// be dereferenced without a check.
DiskMapListView::DiskMapListView(std::shared_ptr<const DiskMapNode> folder, std::int64_t home,
                                 std::string shownPath, Actions actions, QWidget* parent)
    : QWidget(parent), folder_(folder ? std::move(folder) : std::make_shared<const DiskMapNode>()),
      home_(home), shownPath_(std::move(shownPath)), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    const int inset = static_cast<int>(DiskMapListLayout::kInset);
    column_->setContentsMargins(inset, inset, inset, inset);
    column_->setSpacing(0);
    // Keeps a short list at the top. New rows are inserted ahead of this stretch.
    column_->addStretch(1);
    scroll_ = makeClearScrollArea(content, this, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    fill();
}

DiskMapListView::~DiskMapListView() = default;

void DiskMapListView::setFolder(std::shared_ptr<const DiskMapNode> folder, std::int64_t home) {
    folder_ = folder ? std::move(folder) : std::make_shared<const DiskMapNode>();
    home_ = home;
    // The same rows are about to stand for other items, so the click tracker is told before they
    // are refilled.
    clicks_.contentChanged();
    fill();
}

// Leaves clicks_ alone, unlike setFolder(): the rows still stand for the same items and only the
// selection differs.
void DiskMapListView::setShownPath(std::string path) {
    if (path == shownPath_) {
        return;
    }
    shownPath_ = std::move(path);
    fill();
}

void DiskMapListView::refreshReviewable() {
    fill();
}

DiskMapListRow* DiskMapListView::row(int index) const {
    // Bounded by shownRows_, not rows_.size(). After a folder of 10 rows and then one of 3, rows_
    // still holds 10, but row(5) is null.
    return index >= 0 && index < shownRows_ ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

void DiskMapListView::fill() {
    const DiskMapNode& folder = *folder_;
    std::vector<DiskMapListRow::Content> contents;
    contents.reserve(folder.children.size() + 1);
    for (const DiskMapNode& node : folder.children) {
        const bool reviewable = actions_.isReviewable && actions_.isReviewable(node);
        // The bar and the share use different wholes: for a child of 20 GB in a folder of 40 GB
        // and a home of 200 GB, the bar is given 20 and 40, the share 20 and 200.
        contents.push_back({
            .path = node.path,
            .isFolder = node.isFolder,
            .name = node.name,
            .isSelected = node.path == shownPath_,
            .reviewable = reviewable,
            .barValue = DiskMapListLayout::barValue(node.bytes, folder.bytes),
            .sizeText = bytesText(node.bytes),
            .shareText = DiskMapFormat::share(node.bytes, home_),
            .accessibleLabel = DiskMapBlocksLayout::accessibleLabel(node, reviewable),
        });
    }
    if (folder.otherBytes > 0) {
        // The empty path is what marks the remainder. It has to come last, so that the rows before
        // it keep the index of their child.
        contents.push_back({
            .path = {},
            .isFolder = false,
            .name = loc("diskMap.others"),
            .isSelected = false,
            .reviewable = false,
            .barValue = DiskMapListLayout::barValue(folder.otherBytes, folder.bytes),
            .sizeText = bytesText(folder.otherBytes),
            .shareText = DiskMapFormat::share(folder.otherBytes, home_),
            .accessibleLabel = DiskMapBlocksLayout::remainderLabel(folder.otherBytes),
        });
    }
    // Rows stay for the next folder: only their contents change.
    while (rows_.size() < contents.size()) {
        // Captured by value in the handlers. It stays right because rows are only appended, never
        // removed or reordered.
        const int index = static_cast<int>(rows_.size());
        auto* row = new DiskMapListRow({
            .press = [this, index] { press(index); },
            .release = [this, index](bool onRow) { release(index, onRow); },
            .doubleClick = [this, index] { doubleClick(index); },
            .open = [this, index] { open(index); },
            .select = [this, index] { select(index); },
        });
        column_->insertWidget(index, row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < contents.size()) {
            rows_[i]->setContent(std::move(contents[i]));
            rows_[i]->show();
        } else {
            // A hidden row takes no space in the layout and keeps its old contents until it is
            // needed again.
            rows_[i]->hide();
        }
    }
    shownRows_ = static_cast<int>(contents.size());
}

void DiskMapListView::press(int index) {
    if (const DiskMapListRow* pressed = row(index)) {
        // The press is remembered by path, since an index can mean another item once the rows are
        // refilled.
        clicks_.press(pressed->content().path);
    }
}

void DiskMapListView::release(int index, bool onRow) {
    const DiskMapListRow* released = row(index);
    // Letting go off the row, or on one no longer shown, is reported as no path.
    if (clicks_.release(released != nullptr && onRow ? std::optional(released->content().path)
                                                     : std::nullopt)) {
        select(index);
    }
}

void DiskMapListView::doubleClick(int index) {
    if (clicks_.doubleClick()) {
        open(index);
    }
}

void DiskMapListView::select(int index) {
    // The page may show another folder, or drop this view, from inside the
    // action: hold on to what it is given, and touch nothing afterwards.
    const std::shared_ptr<const DiskMapNode> folder = folder_;
    // A copy, because destroying the view inside the call would otherwise destroy the function
    // while it runs.
    const auto action = actions_.select;
    // Also turns away the remainder: with 5 children it is row 5, and 5 < 5 fails.
    if (action && index >= 0 && static_cast<std::size_t>(index) < folder->children.size()) {
        action(folder->children[static_cast<std::size_t>(index)], *folder);
    }
}

void DiskMapListView::open(int index) {
    // Held for the same reason as in select(): opening may replace folder_, which owns the node
    // passed by reference.
    const std::shared_ptr<const DiskMapNode> folder = folder_;
    const auto action = actions_.open;
    if (action && index >= 0 && static_cast<std::size_t>(index) < folder->children.size()) {
        action(folder->children[static_cast<std::size_t>(index)]);
    }
}
