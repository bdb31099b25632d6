#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"

#include <QVBoxLayout>

TavrinWindowCard::TavrinWindowCard(const std::vector<QWidget*>& items, QWidget* parent)
    : QWidget(parent), body_(new QWidget), stack_(new QVBoxLayout(body_)),
      card_(new TavrinCard(body_, TavrinCardStyle::windowCardPadding, TavrinCardStyle::windowCardRadius,
                           false, false, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    body_->setAttribute(Qt::WA_TranslucentBackground);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(static_cast<int>(TavrinCardStyle::windowCardSpacing));
    // Items from the top, any height to spare below them. Not by aligning the
    // stack: an aligned layout keeps to its size hint, and a text that wraps
    // at a narrower width would lose its last lines.
    stack_->addStretch(1);
    // All the width offered; the height its items need.
    body_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (QWidget* item : items) {
        addItem(item);
    }
}

TavrinWindowCard::~TavrinWindowCard() = default;

void TavrinWindowCard::addItem(QWidget* item) {
    if (item == nullptr) {
        return;
    }
    const bool grows = (item->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) != 0;
    stack_->insertWidget(stack_->count() - 1, item, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
}
