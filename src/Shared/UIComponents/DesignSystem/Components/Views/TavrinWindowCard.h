#pragma once

#include <QWidget>
#include <vector>

class QVBoxLayout;
class TavrinCard;

// The fixed card of the hub window and the settings sections: its items
// stacked top to bottom 14 apart at the leading edge, spanning all the width
// offered, in a card with 18 of padding and radius 14 that is never selected
// or interactive. Where the notch context holds it takes the notch fill; the
// padding stays. Main thread only.
class TavrinWindowCard final : public QWidget {
    Q_OBJECT

public:
    // The card takes ownership of the items.
    explicit TavrinWindowCard(const std::vector<QWidget*>& items = {}, QWidget* parent = nullptr);
    ~TavrinWindowCard() override;

    // Below the items already there. An item that can grow wide takes the
    // full width; any other keeps its own width at the leading edge.
    void addItem(QWidget* item);

    TavrinCard* card() const { return card_; }
    QWidget* body() const { return body_; }

private:
    QWidget* body_;
    QVBoxLayout* stack_;
    TavrinCard* card_;
};
