#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class TavrinEmptyState;

// The stand-in for a page that a later version brings: the page's title,
// then a note that it is still to come. It never traps: the sidebar and the
// tabs stay usable around it. Main thread only.
class HubSlotPage final : public QWidget {
    Q_OBJECT

public:
    // `title` is already localized.
    explicit HubSlotPage(const QString& title, QWidget* parent = nullptr);
    ~HubSlotPage() override;

    QString title() const;
    TavrinEmptyState* emptyState() const { return empty_; }

private:
    void applyTheme();

    PlainTextBlock* title_;
    TavrinEmptyState* empty_;
    platform::Subscription environment_;
};
