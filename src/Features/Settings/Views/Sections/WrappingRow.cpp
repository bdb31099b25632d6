#include "Features/Settings/Views/Sections/WrappingRow.h"

#include "Features/Settings/WrappedRowLayout.h"

#include <QtAlgorithms>
#include <algorithm>
#include <cmath>

struct WrappingRow::Placed final {
    // The shown items with their frames, inside the margins.
    std::vector<QLayoutItem*> items;
    WrappedRowLayout::Frames frames;
};

WrappingRow::WrappingRow(int spacing, int lineSpacing, QWidget* parent)
    : QLayout(parent), lineSpacing_(std::max(lineSpacing, 0)) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(std::max(spacing, 0));
}

WrappingRow::~WrappingRow() {
    qDeleteAll(items_);
}

void WrappingRow::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int WrappingRow::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* WrappingRow::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WrappingRow::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations WrappingRow::expandingDirections() const {
    return {};
}

bool WrappingRow::hasHeightForWidth() const {
    return true;
}

WrappingRow::Placed WrappingRow::place(int width) const {
    Placed placed;
    std::vector<platform::Size> sizes;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        placed.items.push_back(item);
        sizes.push_back({static_cast<double>(hint.width()), static_cast<double>(hint.height())});
    }
    const QMargins margins = contentsMargins();
    placed.frames =
        WrappedRowLayout::frames(width - margins.left() - margins.right(), sizes, spacing(), lineSpacing_);
    return placed;
}

int WrappingRow::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const double height = place(width).frames.size.height;
    return static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom();
}

QSize WrappingRow::sizeHint() const {
    // All on one line.
    std::vector<platform::Size> sizes;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            const QSize hint = item->sizeHint();
            sizes.push_back({static_cast<double>(hint.width()), static_cast<double>(hint.height())});
            height = std::max(height, hint.height());
        }
    }
    const QMargins margins = contentsMargins();
    const int width = static_cast<int>(std::ceil(WrappedRowLayout::singleLineWidth(sizes, spacing())));
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize WrappingRow::minimumSize() const {
    // Each item on a line of its own: the widest of them, and at least one line.
    QSize least;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            least = least.expandedTo(item->sizeHint());
        }
    }
    const QMargins margins = contentsMargins();
    return least.grownBy(margins);
}

void WrappingRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Placed placed = place(rect.width());
    const QMargins margins = contentsMargins();
    const QPoint origin = rect.topLeft() + QPoint(margins.left(), margins.top());
    for (std::size_t i = 0; i < placed.items.size(); ++i) {
        const platform::Rect& frame = placed.frames.pieces[i];
        placed.items[i]->setGeometry(QRect(origin.x() + static_cast<int>(std::lround(frame.x)),
                                           origin.y() + static_cast<int>(std::lround(frame.y)),
                                           static_cast<int>(std::lround(frame.width)),
                                           static_cast<int>(std::lround(frame.height))));
    }
}
