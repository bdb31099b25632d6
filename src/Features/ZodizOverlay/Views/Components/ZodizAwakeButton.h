#pragma once

#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Platform/Published.h"

#include <QWidget>

class QMenu;
class TavrinIconButton;

// The header's keep-awake switch: a click toggles it through the core's
// action centre; a right click (or the menu key) opens a menu of durations
// that call the keep-awake service directly. Its label tells the state and
// the end time, its accessible description the status and the menu hint.
// Main thread only; the services must outlive the button.
class ZodizAwakeButton final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizAwakeButton(const ZodizQuickActionServices& services, QWidget* parent = nullptr);
    ~ZodizAwakeButton() override;

    TavrinIconButton* button() const { return button_; }
    // The menu as it would open now; the caller owns it.
    QMenu* makeMenu(QWidget* parent) const;
    // Opens the menu at a point of this widget; answers once it has closed.
    void showMenu(const QPoint& at);

    QSize sizeHint() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(bool animated);

    ZodizQuickActionServices services_;
    TavrinIconButton* button_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
