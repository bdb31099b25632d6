#pragma once

#include <QWidget>

class TavrinCard;

// The padded card hub pages set their sections in: a card with the hub's
// radius (16), never selected and never interactive, whatever its content.
// Main thread only.
class TavrinPageCard final : public QWidget {
    Q_OBJECT

public:
    // The page card takes ownership of `content`.
    TavrinPageCard(double padding, QWidget* content, QWidget* parent = nullptr);
    ~TavrinPageCard() override;

    TavrinCard* card() const { return card_; }

private:
    TavrinCard* card_;
};
