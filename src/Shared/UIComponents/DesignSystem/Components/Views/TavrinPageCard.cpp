/*
 * Wraps the content in a single TavrinCard that fills the widget through a layout without margins.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <QVBoxLayout>

TavrinPageCard::TavrinPageCard(double padding, QWidget* content, QWidget* parent)
    : QWidget(parent),
      card_(new TavrinCard(content, padding, TavrinTokens::Radius::cardHub, false, false, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card_);
    // Copies the card's policy, so an outer layout stretches the wrapper as it would the card
    // itself.
    setSizePolicy(card_->sizePolicy());
}

TavrinPageCard::~TavrinPageCard() = default;
