/*
 * Keeps several versions of one row as child widgets and, on every added version, resize or refit
 * call, shows the first whose natural width fits.
 */
#include "Features/Focus/Pomodoro/Views/ZodizFittingRow.h"

#include <QLayout>

ZodizFittingRow::ZodizFittingRow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ZodizFittingRow::~ZodizFittingRow() = default;

void ZodizFittingRow::addAlternative(QWidget* alternative) {
    alternative->setParent(this);
    alternative->hide();
    alternatives_.push_back(alternative);
    refit();
}

// Tries all but the last, which is the fallback and is never measured. With natural widths 200,
// 150 and 90, a row 160 wide shows index 1, and one 50 wide shows index 2.
void ZodizFittingRow::refit() {
    if (alternatives_.empty()) {
        return;
    }
    int chosen = static_cast<int>(alternatives_.size()) - 1;
    for (int i = 0; i < chosen; ++i) {
        QWidget* candidate = alternatives_[static_cast<std::size_t>(i)];
        // Its natural width: every piece at its own size, spacers at their minimum.
        const int needed = candidate->layout() != nullptr ? candidate->layout()->sizeHint().width()
                                                          : candidate->sizeHint().width();
        if (needed <= width()) {
            chosen = i;
            break;
        }
    }
    if (chosen != shown_) {
        if (shown_ >= 0) {
            alternatives_[static_cast<std::size_t>(shown_)]->hide();
        }
        shown_ = chosen;
    }
    QWidget* shown = alternatives_[static_cast<std::size_t>(shown_)];
    shown->setGeometry(rect());
    shown->show();
}

// Asks for the width of the preferred version even while a narrower one is shown, so the row can
// grow back.
QSize ZodizFittingRow::sizeHint() const {
    return alternatives_.empty() ? QSize() : QSize(alternatives_.front()->sizeHint().width(), height());
}

QSize ZodizFittingRow::minimumSizeHint() const {
    return {0, 0};
}

void ZodizFittingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}
