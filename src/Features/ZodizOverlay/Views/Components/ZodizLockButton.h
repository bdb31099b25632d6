#pragma once

#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Platform/Published.h"

#include <QWidget>

class TavrinIconButton;

// The header's lock button: locks the session through the core's action
// centre, and opens the permission prompt instead when nothing locked or the
// permission is missing. Main thread only; the services must outlive it.
class ZodizLockButton final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizLockButton(const ZodizQuickActionServices& services, QWidget* parent = nullptr);
    ~ZodizLockButton() override;

    TavrinIconButton* button() const { return button_; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void lock();

    ZodizQuickActionServices services_;
    TavrinIconButton* button_ = nullptr;
    platform::Subscription permission_;
};
